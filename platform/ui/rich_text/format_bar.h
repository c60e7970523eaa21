#pragma once

#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/container.h"
#include "platform/ui/controls/list_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/rich_text/rich_text_box.h"

class QBoxLayout;

namespace kelo {

/// Shows and changes the formatting at the text cursor of a rich-text box.
///
/// Members: the lists `cboFont` and `cboSize`; the buttons `cmdBold`, `cmdItalic`, `cmdUnderline`,
/// `cmdColor`, `cmdLeft`, `cmdCenter`, `cmdRight` and `cmdJustify`; the width box `spnWidth`, which sets the
/// target's right margin; and `cmdPrint`, which is disabled until a form enables it.
class FormatBar : public Container {
    Q_OBJECT
    Q_PROPERTY(kelo::RichTextBox* Target READ target WRITE setTarget)

public:
    FormatBar();

    RichTextBox* target() const { return target_; }
    void setTarget(RichTextBox* target);
    Spinner& widthBox() const { return *width_; }
    CommandButton& printButton() const { return *print_; }

private:
    using Action = std::function<void(RichTextBox&)>;
    struct Switch {
        CommandButton* button;
        std::function<bool(const RichTextBox&)> isOn;
    };
    void addFontLists();
    void addEmphasisButtons();
    void addAlignmentButtons();
    void addWidthBox();
    ComboBox& addList(const QString& name, const QString& tip, const QStringList& items);
    CommandButton& addButton(const QString& name, const QString& icon, const QString& tip, Action action);
    void act(const Action& action);
    void showFormat();

    QBoxLayout* row_;
    ComboBox* font_ = nullptr;
    ComboBox* size_ = nullptr;
    Spinner* width_ = nullptr;
    CommandButton* print_ = nullptr;
    std::vector<Switch> switches_;
    QPointer<RichTextBox> target_;
};

/// The sizes, in points, that lists of font sizes offer.
QStringList usualFontSizes();

} // namespace kelo
