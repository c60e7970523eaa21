#pragma once

#include "kelo_class/zeb_base/zebform.h"

#include <array>
#include <utility>

class QHBoxLayout;

namespace kelo {
class CommandButton;
class ListBox;
class OptionGroup;
class TextBox;
} // namespace kelo

namespace kelo::trazi {

class ConditionEditor;

/// The base of the condition dialogs: centred, modal and always on top.
class trazidialog : public zebform {
    Q_OBJECT

public:
    trazidialog();

protected:
    /// The widths of the three columns of a list of fields: field, operator, value.
    struct ColumnWidths {
        int field;
        int op;
        int value;
    };
    /// A label's name and caption.
    using Heading = std::pair<QString, QString>;

    /// The button that puts the typed condition on the list.
    void setUpAdding(CommandButton& button, const QString& caption, ConditionEditor& editor);
    /// The choice in a row between joining the conditions all by AND (1) and all by OR (2); AND is chosen.
    void setUpJoin(OptionGroup& join, const QString& all, const QString& any);
    /// A label of the dialog with its caption.
    QWidget* addLabel(const QString& name, const QString& caption);
    /// Sizes the list of fields for its columns and `listHeight`, and the value box as the value column;
    /// gives the row of headings that stands over the list's columns.
    QHBoxLayout* conditionHeadings(ListBox& fields, TextBox& value, ColumnWidths widths, int listHeight,
                                   const std::array<Heading, 3>& headings);
};

} // namespace kelo::trazi
