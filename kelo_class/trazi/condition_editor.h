#pragma once

#include "kelo_class/trazi/condition_list.h"

namespace kelo {
class ComboBox;
class ListBox;
class TextBox;
} // namespace kelo

namespace kelo::trazi {

/// The messages of the value checks that differ between the dialogs.
struct RefusalTexts {
    QString betweenMessage;
    QString betweenTitle;
    QString numberMessage;
    QString numberTitle;
};

/// Those of the find dialog, in English, as the report builder also has them.
RefusalTexts findRefusals();

/// Puts conditions on the rows of a condition list through three controls: the list of fields (three
/// columns: field, operator, value), the operator list and the value box. Choosing a field refills the
/// operators and sets the value box's mask; `addCondition` checks the typed value and stores it.
class ConditionEditor {
public:
    ConditionEditor(ListBox& fields, ComboBox& operators, TextBox& value, RefusalTexts texts);
    // The controls' events call back into it.
    ConditionEditor(const ConditionEditor&) = delete;
    ConditionEditor& operator=(const ConditionEditor&) = delete;

    /// Shows the list's rows in the list of fields.
    void setConditions(ConditionList conditions);
    const ConditionList& conditions() const { return conditions_; }
    void addCondition();

private:
    void chooseField();
    void chooseOperator();
    void setMask();
    void showRow(int index);
    /// 0 while none is chosen.
    int chosenField() const;

    ListBox& fields_;
    ComboBox& operators_;
    TextBox& value_;
    RefusalTexts texts_;
    ConditionList conditions_;
};

} // namespace kelo::trazi
