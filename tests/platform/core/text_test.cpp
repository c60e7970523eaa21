/*
 * Checks code page conversion, text comparison and the parsing of typed numbers and dates, with
 * iconv as the outside reference.
 */
#include "platform/core/code_page.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

TEST(CodePageTest, EveryByteSurvivesAndMeansWhatIconvSays) {
    // All 256 values are included, so bytes without a character in a page must survive the round
    // trip too.
    QByteArray bytes(256, 0);
    std::iota(bytes.begin(), bytes.end(), 0);
    for (const int number : {1250, 1252, 852, 437}) {
        const CodePage& page = *CodePage::find(number);
        EXPECT_EQ(page.encode(page.decode(bytes)), bytes);
        const QString command =
            QString(R"(printf '\310\350\346\360\232\236' | iconv -f CP%1 -t UTF-8)").arg(number);
        EXPECT_EQ(page.decode("\310\350\346\360\232\236"), test::runProgram("sh", {"-c", command}));
    }
    // A UTF-8 mark selects UTF-8, while text without it that is not valid UTF-8 is read as code
    // page 1250.
    EXPECT_EQ(decodeText("\xEF\xBB\xBF\xC4\x8D"), "č");
    EXPECT_EQ(decodeText("ku\xE6"), "kuć");
}

TEST(TextTest, OrdersAndChangesCaseByTheCodePage) {
    EXPECT_LT(compareText(u"Š", u"Č"), 0); // 0x8A and 0xC8
    EXPECT_EQ(compareText(u"AB  ", u"AB"), 0);
    EXPECT_EQ(upper("čćđšžßµ"), "ČĆĐŠŽßµ");
    // Empty parts are dropped, but blanks within a part are kept.
    EXPECT_EQ(splitWords(u";a;; b#", u";#"), QStringList({"a", " b"}));
}

TEST(TypedInputTest, RefusesWhatWouldBeMisread) {
    const Settings croatian{.dateOrder = DateOrder::DayMonthYear, .point = u',', .separator = u'.'};
    EXPECT_EQ(parseNumber(u" -1.234.567,5", croatian), -1234567.5_d);
    // The point groups thousands here, so 1.5 is refused and not read as 15.
    for (const char16_t* text : {u"1.5", u"12.34,5", u"1,2,3", u"1e9", u"kn"})
        EXPECT_FALSE(parseNumber(text, croatian));
    EXPECT_EQ(parseDate(u"7.3.2024.", croatian), QDate(2024, 3, 7));
    // An unfilled date mask is a valid empty date, unlike the refused texts below.
    EXPECT_EQ(parseDate(u"  .  .    ", croatian), QDate());
    for (const char16_t* text : {u"30.02.2024", u"7.3", u"sutra"})
        EXPECT_FALSE(parseDate(text, croatian));
}

} // namespace
} // namespace kelo
