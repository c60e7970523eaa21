/*
 * Lays out a row of lists, buttons and a width box, and ties them to one rich-text box at a time.
 * A button or list runs its change through act, which applies it to the target and then has
 * showFormat read the state back, so the controls show what the box holds rather than what was
 * clicked. The target's own signals lead to showFormat as well, which keeps the bar in step with
 * typing and cursor moves.
 */
#include "platform/ui/rich_text/format_bar.h"

#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/event_loop.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QColorDialog>
#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>

namespace kelo {
namespace {

constexpr int groupGap = 10;
constexpr int pageTextWidth = 640; // the 17 cm between the margins of an A4 page

void chooseColour(RichTextBox& box) {
    QColorDialog dialog(box.edit().textColor());
    dialog.setWindowTitle("Boja slova");
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    // Only the colour is set, so merging this format leaves font, size and emphasis as they are.
    QTextCharFormat format;
    format.setForeground(dialog.selectedColor());
    box.applyFormat(format);
}

void print(RichTextBox& box) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    if (runDialog(dialog) == QDialog::Accepted)
        box.edit().print(&printer);
}

} // namespace

QStringList usualFontSizes() {
    return {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
}

// Each call appends to the row, so their order here is the order on screen.
FormatBar::FormatBar() : row_(new QHBoxLayout(surface())) {
    setBorderWidth(0);
    row_->setContentsMargins({});
    row_->setSpacing(2);
    addFontLists();
    row_->addSpacing(groupGap);
    addEmphasisButtons();
    addButton("cmdColor", "text-colour", "Boja slova", chooseColour);
    row_->addSpacing(groupGap);
    addAlignmentButtons();
    row_->addSpacing(groupGap);
    addWidthBox();
    row_->addSpacing(groupGap);
    print_ = &addButton("cmdPrint", "print", "Ispis", print);
    print_->setEnabled(false);
    row_->addStretch();
}

// The old box is disconnected first, or its edits would go on refreshing a bar that shows another
// box. Connecting sends no signal by itself, hence the closing showFormat.
void FormatBar::setTarget(RichTextBox* target) {
    if (target_)
        target_->edit().disconnect(this);
    target_ = target;
    if (!target_)
        return;
    const auto show = [this] { guardEvent([this] { showFormat(); }); };
    connect(&target_->edit(), &QTextEdit::currentCharFormatChanged, this, show);
    // Alignment belongs to the paragraph, so moving into one aligned differently need not change
    // the character format.
    connect(&target_->edit(), &QTextEdit::cursorPositionChanged, this, show);
    connect(&target_->edit(), &QTextEdit::textChanged, this, show);
    showFormat();
}

void FormatBar::addFontLists() {
    font_ = &addList("cboFont", "Vrsta slova", QFontDatabase::families());
    font_->widget()->setFixedWidth(190);
    font_->after("Click", [this] {
        QTextCharFormat format;
        format.setFontFamilies({font_->displayValue()});
        act([&](RichTextBox& box) { box.applyFormat(format); });
    });
    size_ = &addList("cboSize", "Veličina slova", usualFontSizes());
    size_->widget()->setFixedWidth(64);
    size_->after("Click", [this] {
        QTextCharFormat format;
        format.setFontPointSize(size_->displayValue().toDouble());
        act([&](RichTextBox& box) { box.applyFormat(format); });
    });
}

void FormatBar::addEmphasisButtons() {
    using enum RichTextBox::Emphasis;
    const auto addSwitch = [this](const char* name, const char* icon, const char* tip, auto emphasis) {
        CommandButton& button = addButton(name, icon, tip, [=](RichTextBox& box) { box.toggle(emphasis); });
        switches_.push_back({&button, [=](const RichTextBox& box) { return box.has(emphasis); }});
    };
    addSwitch("cmdBold", "text-bold", "Podebljano (Ctrl+B)", Bold);
    addSwitch("cmdItalic", "text-italic", "Kurziv (Ctrl+I)", Italic);
    addSwitch("cmdUnderline", "text-underline", "Podcrtano (Ctrl+U)", Underline);
}

void FormatBar::addAlignmentButtons() {
    const auto addSwitch = [this](const char* name, const char* icon, const char* tip, Qt::Alignment flag) {
        CommandButton& button = addButton(name, icon, tip, [=](RichTextBox& box) { box.align(flag); });
        // Each alignment is a bit of its own, so the mask is nonzero only for the button that
        // applies.
        switches_.push_back({&button, [=](const RichTextBox& box) { return box.edit().alignment() & flag; }});
    };
    addSwitch("cmdLeft", "align-left", "Poravnaj lijevo", Qt::AlignLeft);
    addSwitch("cmdCenter", "align-centre", "Centriraj", Qt::AlignHCenter);
    addSwitch("cmdRight", "align-right", "Poravnaj desno", Qt::AlignRight);
    addSwitch("cmdJustify", "align-justify", "Poravnaj obostrano", Qt::AlignJustify);
}

void FormatBar::addWidthBox() {
    width_ = &add<Spinner>("spnWidth");
    width_->setToolTip("Širina teksta");
    width_->setValue(pageTextWidth);
    width_->increment = 20;
    width_->spinnerLow = width_->keyboardLow = 0;
    width_->spinnerHigh = width_->keyboardHigh = 9999;
    width_->widget()->setFixedWidth(100);
    width_->after("InteractiveChange", [this] {
        // The number is cut to the upper limit before it becomes an int: 12000 counts as 9999. A
        // value that is no number leaves the margin alone.
        if (target_ && width_->value().isNumber())
            target_->setRightMargin(std::min(width_->value().number(), width_->keyboardHigh).toInt());
    });
    row_->addWidget(width_->widget());
}

ComboBox& FormatBar::addList(const QString& name, const QString& tip, const QStringList& items) {
    ComboBox& list = add<ComboBox>(name);
    list.setStyle(ComboBox::dropDownList);
    // showFormat sets whatever the text has, such as 10.5 points, which need not be among the
    // items.
    list.showsAnyValue = true;
    list.setToolTip(tip);
    for (const QString& item : items)
        list.AddItem(item);
    row_->addWidget(list.widget());
    return list;
}

CommandButton& FormatBar::addButton(const QString& name, const QString& icon, const QString& tip,
                                    Action action) {
    CommandButton& button = add<CommandButton>(name);
    button.setCaption({});
    button.setPictureFile(icon);
    button.setToolTip(tip);
    button.widget()->setFixedSize(30, 28);
    button.after("Click", [this, action = std::move(action)] {
        act(action);
        if (target_)
            target_->SetFocus();
    });
    row_->addWidget(button.widget());
    return button;
}

// The refresh follows even when a read-only box ignored the action: the click itself has already
// flipped a checkable button, and showFormat sets it back.
void FormatBar::act(const Action& action) {
    if (target_ && !target_->isReleased())
        action(*target_);
    showFormat();
}

void FormatBar::showFormat() {
    if (!target_ || target_->isReleased() || isReleased())
        return;
    // Text without a family or size of its own takes them from the box's font, so the lists have
    // something to show.
    const QFont font = target_->edit().currentFont().resolve(target_->edit().font());
    font_->setValue(font.family());
    // 12 points give "12", the same form as in usualFontSizes, and 10.5 give "10.5".
    size_->setValue(QString::number(font.pointSizeF()));
    for (const auto& [button, isOn] : switches_) {
        // Qt ignores setChecked on a button that is not checkable. The call emits no clicked
        // signal.
        button->button().setCheckable(true);
        button->button().setChecked(isOn(*target_));
    }
}

KELO_CLASS(FormatBar);

} // namespace kelo
