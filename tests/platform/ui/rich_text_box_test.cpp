/*
 * Types and clicks into a rich text box and its format bar on a shown form, then checks the RTF
 * that reaches the bound variable pcTekst. The fixture sets up binding and focus, so each test
 * starts with keys going to the box. stored() gives the raw value and storedText() parses it into
 * paragraphs and runs. Output is also read by unrtf and pdftotext, so those checks don't rest on
 * this program's own reader.
 */
#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/ui/rich_text/format_bar.h"
#include "platform/ui/rich_text/rtf.h"
#include "tests/support/screen_driver.h"

#include <QClipboard>
#include <QColorDialog>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>

namespace kelo {
namespace {

using namespace rich_text;
using testing::ContainsRegex;
using testing::HasSubstr;

// The private group and the indent are here so that equality with this value means the RTF was
// kept as it came, not written anew with the same look. \fs24 counts half-points, so the text is
// 12 points high.
const Value original =
    R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\*\private 1}\li720\fs24 Ra\'e8un {\b br. 7}\par})";

class RichTextEditor : public test::ScreenTest {
protected:
    RichTextEditor() {
        variables().declarePublic("pcTekst") = original;
        box.setControlSource("pcTekst");
        bar.setTarget(&box);
        auto* column = new QVBoxLayout(form->surface());
        column->addWidget(bar.widget());
        column->addWidget(box.widget());
        form->initialize();
        form->Show();
        // Focus comes last, once the form is shown, since typed keys go to the control that has
        // it.
        box.SetFocus();
    }
    Control& onBar(const char* name) { return dynamic_cast<Control&>(*bar.member(name)); }
    static Value stored() { return variables().get("pcTekst"); }
    // The variable holds a string but readRtf takes bytes, hence the step through code page 1250.
    static RichText storedText() { return readRtf(to1250(stored().text())); }

    // Members are initialised in order of declaration, so the form must stay above the two
    // references it hands out.
    std::shared_ptr<Form> form = construct<Form>();
    FormatBar& bar = form->add<FormatBar>("bar");
    RichTextBox& box = form->add<RichTextBox>("tekst");
};

TEST_F(RichTextEditor, TextThatIsNotEditedStaysAsItCame) {
    EXPECT_EQ(box.text(), "Račun br. 7");
    // None of these keys changes existing text: Ctrl+B without a selection only sets the format
    // for what is typed next.
    user.type("{End}{Ctrl+B}{Home}{Shift+Tab}");
    box.setRightMargin(300);
    EXPECT_EQ(stored(), original);

    box.SetFocus();
    user.type("x");
    // The first run ends where the bold "br. 7" starts, so it keeps its trailing space. The x
    // lands in front because the caret stayed where Home put it.
    EXPECT_EQ(storedText()[0].runs[0].text, "xRačun ");
    user.type("{Ctrl+Z}");
    EXPECT_EQ(stored(), original);

    variables().assign("pcTekst", "drugi red");
    form->Refresh();
    // Undo must not reach back past a value loaded by Refresh, or the old text would overwrite the
    // new.
    user.type("{Ctrl+Z}");
    EXPECT_EQ(box.text(), "drugi red");
    EXPECT_EQ(stored(), Value("drugi red"));
}

TEST_F(RichTextEditor, KeysAndTheBarFormatWhatIsStored) {
    // The new paragraph carries on the bold of "br. 7", so Ctrl+B here turns bold off.
    user.type("{End}{Enter}{Ctrl+B}{Ctrl+I}Šećer{Ctrl+I}");
    user.click(onBar("cmdCenter"));
    user.click(onBar("cmdUnderline"));
    // Registered before the click, so that the handler is in place when the colour dialog appears.
    user.whenShown([](const test::Shown& shown) {
        auto& dialog = dynamic_cast<QColorDialog&>(*shown.window);
        dialog.setCurrentColor(Qt::red);
        dialog.accept();
    });
    user.click(onBar("cmdColor"));
    onBar("cboSize").SetFocus();
    // One step down the list goes from 12 to 14 points, stored as 28 half-points.
    user.type("{Down}");
    box.SetFocus();
    user.type(" žuti");
    user.screenshot("rich_text");

    const Paragraph expected{{{"Šećer", {"Arial", 24, {}, false, true}},
                              {" žuti", {"Arial", 28, QColor(Qt::red), false, false, true}}},
                             Alignment::Centre};
    EXPECT_EQ(storedText().at(1), expected) << qPrintable(stored().text());
    writeFile("stored.rtf", to1250(stored().text()));
    EXPECT_THAT(
        test::runProgram("unrtf", {"--html", "stored.rtf"}).toStdString(),
        ContainsRegex("<b>br. 7</b>.*<center>.*<i>&Scaron;e&#263;er</i>.*#ff0000.*<u> &#382;uti</u>"));

    user.type("{Ctrl+Home}");
    EXPECT_EQ(onBar("cboSize").get("Value"), Value("12"));
    EXPECT_FALSE(dynamic_cast<Button&>(onBar("cmdCenter")).button().isChecked());
}

TEST_F(RichTextEditor, PastingBringsOnlyWhatCanBeStored) {
    auto* copied = new QMimeData;
    // The image goes and leaves no placeholder between the letters, while the italics stay.
    copied->setHtml("<i>a</i><img src='x.png'>b");
    QApplication::clipboard()->setMimeData(copied);
    user.type("{Ctrl+A}{Ctrl+V}");
    EXPECT_EQ(box.text(), "ab");
    EXPECT_TRUE(storedText()[0].runs[0].style.italic);
}

TEST_F(RichTextEditor, ThePrintButtonPrintsTheText) {
    bar.printButton().setEnabled(true);
    user.whenShown([this](const test::Shown& shown) {
        auto& dialog = dynamic_cast<QPrintDialog&>(*shown.window);
        // With a file name ending in .pdf, QPrinter writes a PDF and needs no printer.
        dialog.printer()->setOutputFileName(sandbox.path("text.pdf"));
        dialog.done(QDialog::Accepted);
    });
    user.click(bar.printButton());
    EXPECT_THAT(test::runProgram("pdftotext", {"text.pdf", "-"}).toStdString(), HasSubstr("Račun br. 7"));
}

} // namespace
} // namespace kelo
