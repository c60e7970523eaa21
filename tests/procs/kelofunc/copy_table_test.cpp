#include "procs/kelofunc/copy_table.h"

#include "platform/core/files.h"
#include "platform/script/script.h"
#include "platform/tables/table.h"
#include "tests/support/screen_driver.h"

namespace kelo::test {
namespace {

using namespace tables;

class CopyTables : public ScreenTest {
protected:
    CopyTables() {
        makeFolder("stara");
        makeFolder("nova");
        make("stara\\roba", {{"A1", "Šećer"}, {"A2", "Brašno"}, {"A3", "Sol"}}, true);
        make("nova\\roba", {{"A1", "Stari šećer"}, {"B9", "Ulje"}}, true);
    }

    /// Rows of a code and a name, with their own surrogate keys and row GUIDs.
    static void make(const QString& path, const std::vector<std::pair<QString, QString>>& rows,
                     bool candidate) {
        const TablePtr table = Table::create(
            path, {{.name = "robaID", .type = FieldType::Integer, .autoIncrement = true, .nextValue = 100},
                   {.name = "sifra", .width = 10},
                   {.name = "naziv", .width = 30},
                   {.name = "rowguid", .width = 32}});
        table->createTag({.name = "robaid", .key = "ROBAID", .candidate = true});
        table->createTag({.name = "sifra", .key = "sifra", .candidate = candidate});
        for (const auto& [code, name] : rows)
            table->append({{1, code}, {2, name}, {3, "guid-" + code}});
    }

    /// Code, name, key and GUID of each row that is not deleted, in record order.
    static QStringList rowsOf(const QString& path) {
        const TablePtr table = Table::open(path);
        QStringList rows;
        for (RecordNumber row = 1; row <= table->recordCount(); ++row) {
            const QByteArray record = table->record(row);
            if (RecordLayout::isDeleted(record.constData()))
                continue;
            const auto text = [&](int field) {
                return table->value(record.constData(), field).text().trimmed();
            };
            rows << text(1) + "|" + text(2) + "|" +
                        QString::number(table->value(record.constData(), 0).toInt()) + "|" + text(3);
        }
        return rows;
    }
};

TEST_F(CopyTables, ModesAddOverwriteOrReplace) {
    const auto copy = [](int mode) {
        return execScript(QString("CopyTable('roba', 'stara\\', 'nova\\', %1)").arg(mode));
    };
    copy(0);
    // New rows take keys of their own and no GUID; a row that the target has stays as it is.
    EXPECT_EQ(rowsOf("nova\\roba"), QStringList({"A1|Stari šećer|100|guid-A1", "B9|Ulje|101|guid-B9",
                                                 "A2|Brašno|102|", "A3|Sol|103|"}));
    EXPECT_EQ(user.waitTexts(),
              QStringList({"Prijenos tablice : roba iz stara\\ u nova\\", "Prijenos tablice : roba 1/3 ...",
                           "Prijenos tablice : roba 2/3 ...", "Prijenos tablice : roba 3/3 ..."}));
    copy(1);
    EXPECT_EQ(rowsOf("nova\\roba"),
              QStringList({"A1|Šećer|100|guid-A1", "B9|Ulje|101|guid-B9", "A2|Brašno|102|", "A3|Sol|103|"}));
    copy(2);
    EXPECT_EQ(rowsOf("nova\\roba"), QStringList({"A1|Šećer|104|", "A2|Brašno|105|", "A3|Sol|106|"}));
    EXPECT_EQ(Table::open("nova\\roba")->recordCount(), 3);
}

TEST_F(CopyTables, AFailureLeavesTheTargetAsItWas) {
    const QStringList before = rowsOf("nova\\roba");
    makeFolder("dvostruka");
    make("dvostruka\\roba", {{"A1", "Šećer"}, {"A1", "Isti ključ"}}, false);
    // Without a candidate index there is nothing to match by.
    EXPECT_EQ(errorOf([] { CopyTable("roba", "dvostruka\\", "nova\\", 0); }).number, errors::badArgument);
    // The second row collides with the first in the target's unique key: the target is not left emptied.
    EXPECT_EQ(errorOf([] { CopyTable("roba", "dvostruka\\", "nova\\", 2); }).number, 1884);
    EXPECT_EQ(rowsOf("nova\\roba"), before);
    EXPECT_EQ(errorOf([] { CopyTable("roba", "nema\\", "nova\\", 2); }).number, errors::notFound);
    EXPECT_EQ(rowsOf("nova\\roba"), before);
}

} // namespace
} // namespace kelo::test
