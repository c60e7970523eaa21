/*
 * Checks readRtf and writeRtf without any widget: exact formatting, odd and damaged input, and
 * round trips through both. textOf() reduces a parsed text to one string where only the characters
 * matter. The last test has unrtf read the written file, since a round trip alone would miss an
 * error that reader and writer share.
 */
#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/ui/rich_text/rtf.h"
#include "tests/support/session_test.h"

#include <gmock/gmock.h>

#include <random>

namespace kelo::rich_text {
namespace {

using Rtf = test::SessionTest;
using testing::ContainsRegex;

// The same byte E8 is č under \f1 (charset 238) and è under \f0 (charset 0), so the font in force
// decides how an escape is read.
const QByteArray letter = R"({\rtf1\ansi\ansicpg1250\deff1{\fonttbl{\f0\fswiss\fcharset0 Arial;}
{\f1\froman\fcharset238{\*\panose 0202}Times New Roman;}}{\colortbl ;\red255\green0\blue16;}
{\info{\title Naslov}}\viewkind4\pard\qc\b\fs28 Ra\'e8un\b0\par
\pard\f0\cf1\i\ul caff\'e8\ulnone {\i0\cf0 x}y\plain z\par
})";

// Runs are joined without a mark and paragraphs with "|", so no paragraph and one empty paragraph
// both give "".
QString textOf(const RichText& text) {
    QStringList lines;
    for (const Paragraph& paragraph : text) {
        lines.emplace_back();
        for (const Run& run : paragraph.runs)
            lines.back() += run.text;
    }
    return lines.join('|');
}

TEST_F(Rtf, ReadsFormattingAndPutsItBackAtTheEndOfAGroup) {
    const QColor red(255, 0, 16);
    // \pard resets only the paragraph, so size 28 carries over to the second one. The closing
    // brace brings red italics back for y; \plain then returns z to the default font, \deff1.
    const RichText expected{
        {{{"Račun", {.font = "Times New Roman", .halfPoints = 28, .bold = true}}}, Alignment::Centre},
        {{{"caffè", {"Arial", 28, red, false, true, true}},
          {"x", {"Arial", 28}},
          {"y", {"Arial", 28, red, false, true}},
          {"z", {"Times New Roman"}}}}};
    EXPECT_EQ(readRtf(letter), expected);
}

TEST_F(Rtf, ReadsTheTextOfAnyInput) {
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"obični\r\ntekst {\\b}", "obični|tekst {\\b}"},
        {R"({\rtf1 \'9a\'f0\'e8\'e6\'9e \\\{\}})", "šđčćž \\{}"},
        {R"({\rtf1\ansicpg1252{\fonttbl\f0\fcharset0 Arial;}\'e8 č})", "è č"},
        {R"({\rtf1\u937?a{\uc2\u937\'3f\'3fb}\u-10179?\u-8704?})", "ΩaΩb😀"},
        {R"({\rtf1 a\tab b\line c\par\par d\par})", "a\tb\u2028c||d"},
        {R"({\rtf1 a{\pict\bin3 }}}}b{\*\new c}{\field{\*\fldinst d}{\fldrslt e}}})", "abe"},
        {R"({\rtf1\trowd a\cell b\cell\row c})", "a\tb\t|c"},
        {R"({\rtf1 a}b}})", "a"},
        {R"({\rtf1\fs99999999999\f-7\cf-1\cf9{{a\'z\bin2000000000 b)", "a?z"},
        {"{\\rtf1" + QString(100'000, u'{') + "a\\", "a"},
    };
    for (const auto& [rtf, text] : cases)
        EXPECT_EQ(textOf(readRtf(to1250(rtf))), text) << qPrintable(rtf.left(80));
}

TEST_F(Rtf, WhatIsReadFromDamagedInputSurvivesWritingAndReading) {
    // A fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        QByteArray damaged = letter;
        // The first six bytes, "{\rtf1", are spared so that the input is still taken for RTF.
        for (int i = 0; i < 4; ++i)
            damaged[6 + random() % (damaged.size() - 6)] = "{}\\'u;-9 \xE8"[random() % 10];
        const RichText text = readRtf(damaged);
        ASSERT_EQ(textOf(readRtf(writeRtf(text))), textOf(text)) << damaged.constData();
    }
}

TEST_F(Rtf, AnotherProgramReadsWhatIsWritten) {
    // Braces and the backslash need escaping, Ω is not in code page 1250, and the last paragraph
    // is empty.
    const RichText text{
        {{{"Šđčćž {\\}", {.font = "Arial", .halfPoints = 36, .bold = true}}}, Alignment::Centre},
        {{{"red", {"Courier New", 20, QColor(255, 0, 0), false, true}},
          {"Ω", {"Arial", 20, {}, false, false, true}}},
         Alignment::Right},
        {}};
    EXPECT_EQ(readRtf(writeRtf(text)), text);

    writeFile("text.rtf", writeRtf(text));
    const std::string html = test::runProgram("unrtf", {"--html", "text.rtf"}).toStdString();
    EXPECT_THAT(html, ContainsRegex(R"(<center>.*Arial.*<b>&Scaron;&#273;&#269;&#263;&#382; \{\\\}</b>)"));
    EXPECT_THAT(html, ContainsRegex(R"(align="?right.*Courier New.*#ff0000.*<i>red</i>.*<u>&Omega;</u>)"));
}

} // namespace
} // namespace kelo::rich_text
