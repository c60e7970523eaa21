#include "procs/kelofunc/barcodes.h"

#include "platform/core/code_page.h"
#include "platform/expr/expression.h"
#include "tests/support/session_test.h"

#include <array>

// The fonts draw one pattern per character; these tests draw the same patterns, from the tables of the
// symbologies, and compare the bars with those that zint encodes on its own.

namespace kelo {
namespace {

/// The modules of zint's symbol, "1" for a bar, without the padding of the last byte.
QString zintModules(const QString& symbology, const QString& data, qsizetype moduleCount) {
    const QString dump = test::runProgram("zint", {"-b", symbology, "--esc", "--dump", "-d", data});
    const QString hexDigits = dump.simplified().remove(u' ');
    QString modules;
    for (const QChar digit : hexDigits)
        modules += QString::number(QString(digit).toInt(nullptr, 16), 2).rightJustified(4, u'0');
    EXPECT_GE(modules.size(), moduleCount) << dump.toStdString();
    EXPECT_FALSE(modules.mid(moduleCount).contains(u'1')) << dump.toStdString();
    return modules.left(moduleCount);
}

// Code 128: bar and space widths of each value, from the standard's table.
constexpr std::array<const char*, 107> code128Widths{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

/// The value that the font draws for a character: 0 to 94 from " ", 95 to 106 from character 195.
int code128Value(QChar character) {
    const int code = CodePage::standard().byte(character);
    return code >= 195 ? code - 195 + 95 : code - 32;
}

QString code128Modules(const QString& fontText) {
    QString modules;
    for (const QChar character : fontText) {
        bool bar = true;
        for (const char width : std::string_view(code128Widths.at(code128Value(character)))) {
            modules += QString(width - '0', bar ? u'1' : u'0');
            bar = !bar;
        }
    }
    return modules;
}

using Barcodes = test::SessionTest;

TEST_F(Barcodes, Code128SymbolsAreThoseOfZint) {
    // Each text is one that zint, too, encodes wholly in the subset.
    const struct {
        const char* procedure;
        QString text;
        const char* zintData;
    } cases[] = {
        {"_StrTo128B", "Kelo b", "Kelo b"},
        {"_StrTo128B", "a~{|}", "a~{|}"},
        {"_StrTo128B", "zzzzzzzzzzzzzzzzzzzz", "zzzzzzzzzzzzzzzzzzzz"},
        {"_StrTo128B", "~", "~"},          // the check value 95, the first above the printable range
        {"_StrTo128B", "x\x7f", "x\\x7F"}, // the data value 95
        {"_StrTo128A", "AB\tCD", "AB\\tCD"},
        {"_StrTo128A", "X\rY_\x1f", "X\\rY_\\x1F"},
        {"_StrTo128C", "12345678", "12345678"},
        {"_StrTo128C", "0099887766554433", "0099887766554433"},
    };
    for (const auto& [procedure, text, zintData] : cases) {
        SCOPED_TRACE(text.toStdString());
        const Value symbol = callProcedure(procedure, text);
        ASSERT_TRUE(symbol.isText());
        const QString modules = code128Modules(symbol.text());
        EXPECT_EQ(modules, zintModules("CODE128", zintData, modules.size()));
    }
}

TEST_F(Barcodes, Code128UsesTheCommonFontMapping) {
    // Start B (104: character 204), "A" (33), check (104 + 33) mod 103 = 34 ("B"), stop (106: 206).
    const CodePage& page = CodePage::standard();
    EXPECT_EQ(code128Text(Code128Subset::B, "A"), QString(page.character(204)) + "AB" + page.character(206));
    // Start C (105: 205), 12 ("," is 44 = 32 + 12), check (105 + 12) mod 103 = 14 (".").
    EXPECT_EQ(code128Text(Code128Subset::C, "12"), QString(page.character(205)) + ",." + page.character(206));
}

TEST_F(Barcodes, Code128RefusesWhatItsSubsetCannotHold) {
    const struct {
        Code128Subset subset;
        const char* text;
    } cases[] = {
        {Code128Subset::A, "abc"}, {Code128Subset::B, "A\tB"}, {Code128Subset::B, "Čevapi"},
        {Code128Subset::C, "123"}, {Code128Subset::C, "12a4"}, {Code128Subset::C, "1 23"},
    };
    for (const auto& [subset, text] : cases)
        EXPECT_EQ(test::errorOf([&] { code128Text(subset, QString(text)); }).number, errors::badArgument)
            << text;
}

// EAN: the patterns of the digits in the sets A (odd parity), B (even parity) and C (right-hand side).
constexpr std::array<const char*, 10> eanSetA{"0001101", "0011001", "0010011", "0111101", "0100011",
                                              "0110001", "0101111", "0111011", "0110111", "0001011"};

QString eanPattern(QChar character) {
    if (character == u'!')
        return "101";
    if (character == u'-')
        return "01010";
    const char16_t code = character.unicode();
    if (code >= u'0' && code <= u'9')
        return eanSetA.at(code - u'0');
    // Set C is set A with bars and spaces swapped, and set B is set C read backwards.
    QString setC = eanSetA.at((code >= u'a' ? code - u'a' : code - u'A'));
    for (QChar& module : setC)
        module = module == u'0' ? u'1' : u'0';
    if (code >= u'a')
        return setC;
    std::reverse(setC.begin(), setC.end());
    return setC;
}

/// The leading character of EAN-13 draws nothing: the parities of the left half stand for it.
QString eanModules(const QString& fontText) {
    QString modules;
    for (const QChar character : fontText)
        if (character.unicode() < u'#' || character.unicode() > u',')
            modules += eanPattern(character);
    return modules;
}

TEST_F(Barcodes, EanSymbolsAreThoseOfZint) {
    const char* numbers[] = {"590123412345", "012345678901", "400638133393", "123456789012", "200000000000",
                             "311111111111", "477777777777", "555555555555", "688888888888", "799999999999",
                             "850505050505", "961616161616", "1234567",      "9638507",      "0000000"};
    for (const QString number : numbers) {
        SCOPED_TRACE(number.toStdString());
        const bool ean13 = number.size() == 12;
        const Value symbol = callProcedure(ean13 ? "_StrToEan13" : "_StrToEan8", number);
        ASSERT_TRUE(symbol.isText());
        if (ean13) {
            EXPECT_EQ(symbol.text().front(), QChar(char16_t(u'#' + number.front().digitValue())));
        }
        const QString modules = eanModules(symbol.text());
        EXPECT_EQ(modules.size(), ean13 ? 95 : 67);
        EXPECT_EQ(modules, zintModules("EANX", number, modules.size()));
    }
}

TEST_F(Barcodes, EanTextsOfOneNumber) {
    const struct {
        const char* call;
        const char* result;
    } cases[] = {
        {"_StrToEan13('012345678901')", "#!123456-hijabc!"},
        {"_StrToEan13(' 590123412345 ', .T.)", "5901234123457"},
        {"_StrToEan13('590123412345')", "(!9AB23E-bcdefh!"},
        {"_StrToEan8('1234567')", "!1234-fgha!"},
        {"_StrToEan8('1234567', .T.)", "12345670"},
        {"_StrToEan13('59012341234')", ""},
        {"_StrToEan13('5901234123457')", ""},
        {"_StrToEan13('59012341234X')", ""},
        {"_StrToEan8('123456')", ""},
        {"_StrTo39('AB-12')", "*AB-12*"},
    };
    for (const auto& [call, result] : cases)
        EXPECT_EQ(evaluate(call), Value(result)) << call;
}

} // namespace
} // namespace kelo
