#include "kelo_class/kelo_class/data_exchange.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "tests/support/screen_driver.h"

#include <QComboBox>
#include <QFileDialog>

namespace kelo {
namespace {

using cursors::WorkAreas;

constexpr auto exportFolder = "drives/c/Kelo_tmp/Izvoz_podataka/";

/// A local table of goods with its key, a candidate tag on the code, and three rows, one of them deleted.
class DataExchange : public test::ScreenTest {
protected:
    DataExchange() {
        execScript(R"(
            CREATE TABLE roba (robaID I AUTOINC, sifra C(6), naziv C(20), cijena N(10,2), datum D, opis M, ;
                               rowguid C(36))
            INDEX ON sifra TAG sifra CANDIDATE
            INSERT INTO roba (sifra, naziv, cijena, datum, opis, rowguid) ;
                VALUES ("001", "Čokolada", 12.5, {^2024-03-07}, "mliječna", "g-001")
            INSERT INTO roba (sifra, naziv, cijena, datum, rowguid) VALUES ("002", "Šećer", 1.99, {^2024-02-29}, "g-002")
            INSERT INTO roba (sifra, naziv, cijena, rowguid) VALUES ("003", "Obrisana", 5, "g-003")
            DELETE FOR sifra = "003"
            )");
        form->surface()->setLayout(new QVBoxLayout);
    }

    template <typename T>
    T& place(const QString& name) {
        T& control = form->add<T>(name);
        form->surface()->layout()->addWidget(control.widget());
        return control;
    }

    void show() {
        form->initialize();
        form->Show();
    }

    /// The rows of the table as the data-exchange file holds them: with the table's name and key.
    static void exchangeCursor(const QString& key = "SIFRA") {
        execScript(QString(R"(SELECT *, PADR("ROBA", 20) AS idtable, PADR('%1', 100) AS idkey FROM roba ;
                                  INTO CURSOR izvoz)")
                       .arg(key));
    }

    /// The fields of a table's rows, from a fresh look at the file, as text.
    static QString rowsOf(const QString& table,
                          const QString& fields = "sifra, naziv, cijena, robaID, rowguid") {
        execScript(QString("SELECT %1 FROM %2 INTO CURSOR pregled ORDER BY sifra").arg(fields, table));
        QString rows;
        const cursors::CursorPtr cursor = WorkAreas::current().get("pregled");
        for (cursor->goTop(); !cursor->isPastLast(); cursor->skip()) {
            QStringList values;
            for (int field = 0; field < cursor->fieldCount(); ++field)
                values << evaluate(QString("TRANSFORM(pregled.%1)").arg(cursor->layout().field(field).name))
                              .text()
                              .trimmed();
            rows += values.join(u'|') + "\n";
        }
        WorkAreas::current().close("pregled");
        return rows;
    }

    std::shared_ptr<Form> form = construct<Form>();
};

/// Types the name into the save dialog, after choosing the type when one is given.
test::ScreenDriver::Step saveAs(test::ScreenDriver& user, const QString& name, int typeDowns = 0) {
    return [&user, name, typeDowns](const test::Shown& shown) {
        auto* types = shown.window->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_TRUE(types);
        if (typeDowns > 0) {
            types->setFocus();
            for (int down = 0; down < typeDowns; ++down)
                user.type("{Down}");
            shown.window->findChild<QLineEdit*>("fileNameEdit")->setFocus();
        }
        user.type("{Ctrl+A}" + name + "{Enter}");
    };
}

TEST_F(DataExchange, TheExportButtonWritesTheVisibleRowsInTheChosenFormat) {
    auto& button = place<_outputcomand>("izvoz");
    button.sourcefile = "roba";
    show();
    user.screenshot("outputcomand");
    execScript("SELECT roba\nSET FILTER TO cijena > 2");

    const test::Shown& dialog = user.whenShown(saveAs(user, "izvoz.xls"));
    user.click(button);
    EXPECT_EQ(dialog.title, "Izvoz u :");
    EXPECT_EQ(button.outputype, "xls");
    EXPECT_EQ(button.outputfile, "izvoz.xls");
    EXPECT_EQ(QDir::cleanPath(button.outputdir), QDir::cleanPath(sandbox.path(exportFolder)));
    EXPECT_EQ(test::runPython(R"(
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for row in range(sheet.nrows):
    print(sheet.row_values(row)[1:4])
)",
                              {sandbox.path(exportFolder) + "izvoz.xls"}),
              "['sifra', 'naziv', 'cijena']\n['001   ', 'Čokolada            ', 12.5]\n");

    // No extension typed: that of the chosen type, which for the older table is .DBF in the end.
    user.whenShown(saveAs(user, "export_podataka", 1));
    user.click(button);
    EXPECT_EQ(button.outputype, "DBASE_DBF");
    EXPECT_EQ(test::runPython(R"(
import sys, dbfread
table = dbfread.DBF(sys.argv[1], encoding='cp1250')
print(hex(table.header.dbversion), [row['NAZIV'] for row in table])
)",
                              {sandbox.path(exportFolder) + "export_podataka.DBF"}),
              "0xf5 ['Čokolada']\n");
    EXPECT_FALSE(fileExists(QString(exportFolder) + "export_podataka.DBASE_DBF"));

    user.whenShown(saveAs(user, "izvoz.csv"));
    const test::Shown& refusal = user.answer("  Ok  ");
    user.click(button);
    EXPECT_EQ(refusal.text, "Pogrešan tip datoteke !");
    EXPECT_EQ(refusal.title, "Pazite");
    EXPECT_FALSE(fileExists(QString(exportFolder) + "izvoz.csv"));

    user.whenShown([&](const test::Shown&) { user.type("{Esc}"); });
    user.click(button);
    EXPECT_EQ(button.outputfile, "izvoz.csv");
}

TEST_F(DataExchange, TheChosenFileOpensAsInputdataAndAnotherTypeIsRefused) {
    exchangeCursor();
    makeFolder("drives/c/kelo_tmp/Uvoz_podataka");
    execScript("SELECT izvoz\nCOPY TO ('" + sandbox.path("drives/c/kelo_tmp/Uvoz_podataka/roba.dbf") + "')");
    writeFile("drives/c/kelo_tmp/Uvoz_podataka/roba.txt", "tekst");
    auto& chooser = place<_getinputfile>("datoteka");
    show();
    const QString folder = QDir::currentPath();

    const test::Shown& dialog = user.whenShown([&](const test::Shown& shown) {
        user.screenshot("getinputfile_dialog");
        EXPECT_EQ(QDir::cleanPath(qobject_cast<QFileDialog*>(shown.window.data())->directory().path()),
                  QDir::cleanPath(sandbox.path("drives/c/kelo_tmp/Uvoz_podataka")));
        user.type("roba.dbf{Enter}");
    });
    user.click("...");
    EXPECT_EQ(dialog.title, "Odabir datoteke za uvoz podataka");
    EXPECT_TRUE(dialog.buttons.contains("Otvori")) << dialog.buttons.join(u',').toStdString();
    EXPECT_EQ(chooser.inputtype, "dbf");
    EXPECT_EQ(evaluate("RECCOUNT('inputdata')"), Value(2));
    EXPECT_EQ(chooser.member("textbox1")->get("Value"), Value(chooser.inputfile));
    EXPECT_EQ(QDir::currentPath(), folder);
    user.screenshot("getinputfile");

    user.whenShown([&](const test::Shown&) { user.type("roba.txt{Enter}"); });
    const test::Shown& refusal = user.answer("  Ok  ");
    EXPECT_EQ(chooser.member("Zebcommandbutton1")->call("Click"), Value(false));
    EXPECT_EQ(refusal.text, "Pogrešan tip datoteke !");
    EXPECT_EQ(evaluate("USED('inputdata')"), Value(false));

    user.whenShown([&](const test::Shown&) { user.type("{Esc}"); });
    EXPECT_EQ(chooser.member("Zebcommandbutton1")->call("Click"), Value(false));
    EXPECT_EQ(QDir::currentPath(), folder);
}

} // namespace
} // namespace kelo
