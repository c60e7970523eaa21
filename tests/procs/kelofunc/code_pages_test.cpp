#include "procs/kelofunc/code_pages.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "platform/tables/storage/workspace.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using CodePages = test::SessionTest;

QString charactersOf(std::initializer_list<uchar> bytes) {
    QByteArray text;
    for (const uchar byte : bytes)
        text += char(byte);
    return from1250(text);
}

TEST_F(CodePages, ConcpUpperCasesAndSwapsTheLetterTables) {
    const struct {
        const char* source;
        const char* target;
        QString text;
        QString result;
    } cases[] = {
        {"'1250'", "'437'", "čČ", "^^"},
        {"1250", "437", "Žabe i ćevapi", "@ABE I ]EVAPI"},
        {"'1250'", "'852'", "ČĆĐŠŽ x", charactersOf({172, 143, 209, 230, 166}) + " X"},
        {"852", "1250", charactersOf({172, 143, 209, 230, 166}), "ČĆĐŠŽ"},
        {"852", "1250", charactersOf({159, 134, 208, 231, 167}) + "x", "čćđšžX"},
        {"437", "852", "~}|{`", charactersOf({159, 134, 208, 231, 167})},
        {"437", "1250", "~}|{`a", "čćđšžA"},
        {"'437'", "'1250'", "^]\\[@", "ČĆĐŠŽ"},
        {".F.", ".F.", "^a", "^A"},
        {"' 1250 '", "'1250'", "đ", "Đ"},
    };
    for (const auto& [source, target, text, result] : cases) {
        SCOPED_TRACE(text.toStdString());
        variables().assign("ctekst", text);
        EXPECT_EQ(evaluate(QString("concp(%1, %2, ctekst)").arg(source, target)), Value(result));
    }
}

TEST_F(CodePages, ConcpGivesFalseForWhatIsNoTextAndRefusesOtherTables) {
    EXPECT_EQ(evaluate("concp('1250', '437', 12)"), Value(false));
    EXPECT_EQ(evaluate("concp('1250', '437')"), Value(false));
    EXPECT_EQ(test::errorOf([] { evaluate("concp('1252', '437', 'a')"); }).number, errors::badArgument);
}

TEST_F(CodePages, ConvertsTheBytesOfOneCodePageIntoAnother) {
    // In 852 the bytes of "č" and "Š" are 159 and 230; in 1250 those bytes show "ź" and "ć".
    EXPECT_EQ(convertedCodePage(charactersOf({159, 230, 'a'}), 852, 1250), "čŠa");
    EXPECT_EQ(convertedCodePage("čŠa", 1250, 852), charactersOf({159, 230, 'a'}));
    // The euro sign has no byte in 852.
    EXPECT_EQ(convertedCodePage("€1", 1250, 852), "?1");
    EXPECT_EQ(test::errorOf([] { convertedCodePage("a", 1250, 866); }).number, errors::badArgument);
}

/// Goods named in code page 852 inside a table of 1250: the bytes of "č" (159) and "Š" (230).
class CodePageConversion : public test::ScreenTest {
protected:
    CodePageConversion() {
        using namespace tables;
        const TablePtr goods =
            Table::create("roba", {{.name = "naziv", .width = 4},
                                   {.name = "opis", .width = 3, .nullable = true},
                                   {.name = "kolicina", .type = FieldType::Numeric, .width = 3}});
        goods->append({{0, charactersOf({159, 230, 'a'})}, {1, Value::null()}, {2, 1}});
        goods->append({{0, charactersOf({159})}, {1, charactersOf({230})}, {2, 1}}, true);
        goods->append({{0, charactersOf({230})}, {1, "x"}, {2, 0}});
        goods->append({{0, "b"}, {1, charactersOf({159})}, {2, 2}});
        execScript("USE roba\nSET FILTER TO kolicina > 0");
        cursors::WorkAreas::current().open(Table::inMemory({{.name = "a", .width = 1}}), Name("drugi"));
    }

    static QString rawRows() {
        return test::runPython(R"(
import dbfread
table = dbfread.DBF('roba.dbf', raw=True)
for row in [*table.records, *table.deleted]: print(row['NAZIV'], row['OPIS'])
)");
    }
};

TEST_F(CodePageConversion, ConvertsTheTextsOfTheRowsThatTheAliasShows) {
    execScript("CP_CONVERT_DATA('roba', 852, 1250)");
    EXPECT_EQ(user.waitTexts(), QStringList({"Konverzija kodne strane za :NAZIV ... ",
                                             "Konverzija kodne strane za :OPIS ... "}));
    EXPECT_EQ(execScript("RETURN ALIAS()"), Value("DRUGI"));
    // The null became an empty text; the deleted row and the one outside the filter are as they were.
    EXPECT_EQ(rawRows(), "b'\\xe8\\x8aa ' b'   '\n"
                         "b'\\xe6   ' b'x  '\n"
                         "b'b   ' b'\\xe8  '\n"
                         "b'\\x9f   ' b'\\xe6  '\n");
}

TEST_F(CodePageConversion, AFailureLeavesEveryTextUnconverted) {
    const QByteArray before = readFile("roba.dbf");
    tables::Workspace::current()->system.beforeChange = [count = 0](tables::FileOperation,
                                                                    const QString& path) mutable {
        if (++count == 3)
            throw Error(errors::writeFailed, path);
    };
    EXPECT_EQ(test::errorOf([] { execScript("CP_CONVERT_DATA('roba', 852, 1250)"); }).number,
              errors::writeFailed);
    tables::Workspace::current()->system.beforeChange = {};
    EXPECT_EQ(readFile("roba.dbf"), before);
    EXPECT_EQ(test::errorOf([] { execScript("CP_CONVERT_DATA('nema', 852, 1250)"); }).number,
              errors::unknownAlias);
}

} // namespace
} // namespace kelo
