/*
 * Two edit forms that each add one large text box to the common edit form and leave its
 * initialisation to run first, before their own font, window state or margin is set. The plain one
 * passes its text to a report prompt through a private variable; the rich one lays out its bar,
 * text and buttons anew at each resize.
 */
#include "kelo_class/matform/text_forms.h"

#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/ui/form.h"

namespace kelo {

/// An edit form for plain text, with a button that prints it.
KELO_CLASS(txtaddform);
/// An edit form for rich text under a formatting bar, maximised.
KELO_CLASS(rtfaddform);

txtaddform::txtaddform() : tekst_(add<zebeditbox>("TEKST")) {
    tekst_.Move(8, 8, 560, 320);
    auto& print = add<zebcommandbutton>("print_report");
    print.setCaption("Ispis");
    print.setPictureFile("print");
    print.Move(8, 336);
    print.after("Click", [this] { this->print(); });
}

bool txtaddform::Init() {
    addform::Init();
    tekst_.setFontName("Courier New");
    tekst_.setFontSize(10);
    return true;
}

void txtaddform::print() {
    // Must outlive the prompt shown below, which finds the text under this name.
    const Private text("print_tekst", tekst_.value());
    const Value* folder = variables().find("dokput");
    // Without a text in `dokput` the report name is just "tekst".
    const QString report = (folder && folder->isText() ? folder->text() : QString()) + "tekst";
    // Lowered while the prompt is open, so that this form does not cover it.
    alwaysOnTop = false;
    const ObjectPtr prompt = runForm("reportformprompt", {report}, false);
    if (auto* form = dynamic_cast<Form*>(prompt.get()); form && !form->isReleased())
        form->Show(modal);
    alwaysOnTop = true;
}

rtfaddform::rtfaddform() : tekst_(add<RichTextBox>("tekst")), formatbar_(add<FormatBar>("formatbar")) {
    Move(0, 0, 640, 480); // its size when it is restored
    formatbar_.setTarget(&tekst_);
}

bool rtfaddform::Init() {
    addform::Init();
    setWindowState(maximized);
    tekst_.setRightMargin(formatbar_.widthBox().value().toInt());
    return true;
}

// With a height of 480, a bar of 30 and buttons of 24, the text starts at 46 and is 394 high,
// ending at 440, and the buttons start at 448. The text height stops at 0 when the window is too
// low.
void rtfaddform::Resize() {
    constexpr int gap = 8;
    const int barHeight = formatbar_.widget()->sizeHint().height();
    const int buttonHeight = snimi_.height();
    formatbar_.Move(gap, gap, width() - 2 * gap, barHeight);
    const int textTop = 2 * gap + barHeight;
    tekst_.Move(gap, textTop, width() - 2 * gap, std::max(0, height() - textTop - buttonHeight - 2 * gap));
    const int buttonTop = height() - buttonHeight - gap;
    odustajem_.Move(width() - gap - odustajem_.width(), buttonTop);
    snimi_.Move(odustajem_.left() - gap - snimi_.width(), buttonTop);
}

} // namespace kelo
