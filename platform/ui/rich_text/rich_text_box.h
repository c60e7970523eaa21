#pragma once

#include "platform/ui/controls/bound_control.h"

class QTextCharFormat;
class QTextEdit;

namespace kelo {

/// Formatted text. Its value is RTF (a value that is not shows as plain text) and reaches the source with
/// every edit. Until the user changes something, and after all changes are undone, the value stays exactly
/// as it came. Ctrl+B, Ctrl+I and Ctrl+U switch bold, italic and underline.
class RichTextBox : public BoundControl {
    Q_OBJECT
    Q_PROPERTY(int RightMargin READ rightMargin WRITE setRightMargin)
    Q_PROPERTY(QString Text READ text)

public:
    enum class Emphasis { Bold, Italic, Underline };

    RichTextBox();
    QTextEdit& edit() const;

    /// The length of the lines in pixels; with 0 they are as long as the box is wide.
    int rightMargin() const;
    void setRightMargin(int pixels);
    /// Without its formatting.
    QString text() const;
    void setReadOnly(bool readOnly) override;

    // Of the selection, or of what is typed next. They change nothing in a read-only box.

    bool has(Emphasis emphasis) const;
    void toggle(Emphasis emphasis);
    void applyFormat(const QTextCharFormat& format);
    void align(Qt::Alignment alignment);

    bool usesKey(Key key) const override;
    bool handleKey(Key key) override;

protected:
    void showValue() override;
    QString inputProblem() const override;

private:
    void edited();

    Value loaded_; // the value from which the document was filled
    Value shown_;  // the value that the document stands for now
    bool showing_ = false;
};

} // namespace kelo
