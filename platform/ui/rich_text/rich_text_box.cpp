/*
 * Keeps an RTF value and an editable document in step. showValue turns the value into code page
 * 1250 bytes, parses them and fills the document; edited goes the other way after a change and
 * hands the result to typed and storeInput. loaded_ and shown_ tell whether the value really
 * changed, and showing_ keeps the filling from being taken for an edit.
 */
#include "platform/ui/rich_text/rich_text_box.h"

#include "platform/core/code_page.h"
#include "platform/core/scoped.h"
#include "platform/core/text.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/rich_text/rtf.h"

#include <QMimeData>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace kelo {
namespace {

using namespace rich_text;

/// Of what is pasted it takes only what can be stored, so that the user sees what the field will hold.
class Editor : public QTextEdit {
protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (!source->hasHtml())
            return QTextEdit::insertFromMimeData(source);
        QTextDocument pasted;
        // contentsOf resolves missing fonts against the document's default, so this must be the
        // editor's font before the contents are read out.
        pasted.setDefaultFont(document()->defaultFont());
        pasted.setHtml(source->html());
        // contentsOf returns a structure of its own, so the document can be emptied and refilled
        // from it.
        fillDocument(pasted, contentsOf(pasted));
        textCursor().insertFragment(QTextDocumentFragment(&pasted));
    }
};

std::optional<RichTextBox::Emphasis> emphasisOf(Key key) {
    using enum RichTextBox::Emphasis;
    for (const auto& [label, emphasis] :
         {std::pair{"Ctrl+B", Bold}, {"Ctrl+I", Italic}, {"Ctrl+U", Underline}}) {
        if (key.is(label))
            return emphasis;
    }
    return std::nullopt;
}

} // namespace

RichTextBox::RichTextBox() : BoundControl(new Editor, "") {
    setColorRoles(QPalette::Base, QPalette::Text);
    // Undoing tells of the new text before it tells that the document is the original again.
    const auto changed = [this] { guardEvent([this] { edited(); }); };
    connect(&edit(), &QTextEdit::textChanged, this, changed);
    connect(edit().document(), &QTextDocument::modificationChanged, this, changed);
}

QTextEdit& RichTextBox::edit() const {
    return static_cast<QTextEdit&>(*widget());
}

int RichTextBox::rightMargin() const {
    return edit().lineWrapColumnOrWidth();
}

void RichTextBox::setRightMargin(int pixels) {
    edit().setLineWrapMode(pixels > 0 ? QTextEdit::FixedPixelWidth : QTextEdit::WidgetWidth);
    edit().setLineWrapColumnOrWidth(std::max(0, pixels));
}

QString RichTextBox::text() const {
    return edit().toPlainText();
}

void RichTextBox::setReadOnly(bool readOnly) {
    BoundControl::setReadOnly(readOnly);
    edit().setReadOnly(readOnly);
}

bool RichTextBox::has(Emphasis emphasis) const {
    const QFont font = edit().currentFont();
    return emphasis == Emphasis::Bold     ? font.bold()
           : emphasis == Emphasis::Italic ? font.italic()
                                          : font.underline();
}

// In a mixed selection the format at the cursor decides, and the whole selection gets the same
// state.
void RichTextBox::toggle(Emphasis emphasis) {
    const bool on = !has(emphasis);
    QTextCharFormat format;
    switch (emphasis) {
    case Emphasis::Bold: format.setFontWeight(on ? QFont::Bold : QFont::Normal); break;
    case Emphasis::Italic: format.setFontItalic(on); break;
    case Emphasis::Underline: format.setFontUnderline(on); break;
    }
    applyFormat(format);
}

void RichTextBox::applyFormat(const QTextCharFormat& format) {
    if (!isReadOnly())
        edit().mergeCurrentCharFormat(format);
}

void RichTextBox::align(Qt::Alignment alignment) {
    if (!isReadOnly())
        edit().setAlignment(alignment);
}

// The emphasis keys are denied even if the base class would claim them, because handleKey acts on
// them.
bool RichTextBox::usesKey(Key key) const {
    return key.is("Enter") || key.is("Tab") || (!emphasisOf(key) && BoundControl::usesKey(key));
}

bool RichTextBox::handleKey(Key key) {
    const std::optional<Emphasis> emphasis = emphasisOf(key);
    if (emphasis)
        toggle(*emphasis);
    return emphasis.has_value();
}

void RichTextBox::showValue() {
    // What was stored comes back from a character field with its padding.
    if (value().isText() && shown_.isText() && equalsExactly(value().text(), shown_.text()))
        return;
    // Filling the document emits textChanged, which edited must not take for typing.
    const Scoped showing(showing_, true);
    loaded_ = shown_ = value();
    fillDocument(*edit().document(), readRtf(to1250(value().isText() ? value().text() : QString())));
    edit().moveCursor(QTextCursor::Start);
}

QString RichTextBox::inputProblem() const {
    // The length that counts is that of the RTF with its markup, not of the visible text; a width
    // of 0 sets no limit.
    const bool fits = sourceWidth() == 0 || !value().isText() || value().text().size() <= sourceWidth();
    return fits ? QString() : "Tekst je predugačak za polje.";
}

void RichTextBox::edited() {
    if (showing_ || isReleased())
        return;
    const QTextDocument& document = *edit().document();
    // An unmodified document gives loaded_ itself, since writing it anew could yield other RTF for
    // the same text.
    const Value now = document.isModified() ? Value(from1250(writeRtf(contentsOf(document)))) : loaded_;
    if (now == shown_)
        return;
    // Set before the value goes out, so that a showValue on the way finds its text already shown.
    shown_ = now;
    typed(now);
    storeInput();
}

KELO_CLASS(RichTextBox);

} // namespace kelo
