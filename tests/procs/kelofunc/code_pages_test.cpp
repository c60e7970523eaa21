#include "procs/kelofunc/code_pages.h"

#include "platform/core/code_page.h"
#include "platform/expr/expression.h"
#include "tests/support/session_test.h"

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
        {"852", "1250", charactersOf({159, 134, 208, 231, 167}) + "x", "ČĆĐŠŽX"},
        {"437", "852", "~}|{`", charactersOf({172, 143, 209, 230, 166})},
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

} // namespace
} // namespace kelo
