/*
 * Keeps three controls in step with a condition list. A click on a field or an operator adjusts
 * the operators and the mask; addCondition hands the typed text to the list, which checks it, and
 * shows either the refusal or the changed row. List positions count from 1 and 0 means none, while
 * condition rows count from 0, so row n of the list always has to be condition row n - 1.
 */
#include "kelo_class/trazi/condition_editor.h"

#include "platform/ui/controls/list_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait.h"

namespace kelo::trazi {
namespace {

// A range uses this twice with a comma between, so the mask itself supplies the one comma that a
// Between value needs.
const QString dateMask = "99/99/9999";

} // namespace

RefusalTexts findRefusals() {
    return {.betweenMessage = "Please use one and only one comma to seperate your search values",
            .betweenTitle = "Warning",
            .numberMessage = "Please enter numeric data",
            .numberTitle = "Warning"};
}

ConditionEditor::ConditionEditor(ListBox& fields, ComboBox& operators, TextBox& value, RefusalTexts texts)
    : fields_(fields), operators_(operators), value_(value), texts_(std::move(texts)) {
    fields_.setColumnCount(3);
    fields_.after("Click", [this] { chooseField(); });
    operators_.setStyle(ComboBox::dropDownList);
    for (const QString& op : allOperators())
        operators_.AddItem(op);
    operators_.setListIndex(1);
    // Attached after the first operator is set, so that setting it cannot bring up the message
    // about the missing field.
    operators_.after("Click", [this] { chooseOperator(); });
    value_.setValue("");
}

void ConditionEditor::setConditions(ConditionList conditions) {
    conditions_ = std::move(conditions);
    fields_.Clear();
    for (int index = 0; index < conditions_.size(); ++index) {
        fields_.AddItem(conditions_.row(index).caption);
        // The list row must exist before its second and third columns can be written.
        showRow(index);
    }
}

int ConditionEditor::chosenField() const {
    return fields_.listIndex();
}

void ConditionEditor::chooseField() {
    if (chosenField() == 0)
        return;
    const ConditionRow& row = conditions_.row(chosenField() - 1);
    // For a kind without operators of its own the list stays as it was.
    if (const std::optional<OperatorChoice> choice = operatorsFor(kindOf(row.type))) {
        operators_.Clear();
        for (const QString& op : choice->operators)
            operators_.AddItem(op);
        // 0 leaves no operator chosen, as for logical fields; addCondition then asks for one.
        operators_.setListIndex(choice->firstChosen ? 1 : 0);
    }
    // Comes last because the mask also depends on the operator just chosen.
    setMask();
}

void ConditionEditor::chooseOperator() {
    if (chosenField() == 0)
        return showWait("Please select the field first");
    setMask();
}

void ConditionEditor::setMask() {
    // Needs a chosen field: with none the row index would be -1, which is why both callers test
    // for 0 first.
    const bool isDate = kindOf(conditions_.row(chosenField() - 1).type) == FieldKind::Date;
    const bool isRange = operators_.displayValue() == "Between";
    const QString mask = !isDate ? QString() : isRange ? dateMask + "," + dateMask : dateMask;
    // An unchanged mask keeps the typed text. On a date field, going from = to > leaves the date
    // in place, while going to Between empties the box.
    if (mask == value_.inputMask())
        return;
    value_.setInputMask(mask);
    value_.setValue("");
}

void ConditionEditor::addCondition() {
    if (chosenField() == 0)
        return showWait("Please select the field first");
    if (operators_.listIndex() == 0)
        return showWait("Please select the operator");
    // A refused value leaves the row's earlier condition as it was, and the box keeps the text for
    // correction. An empty value is no refusal: it removes the condition.
    const std::optional<Refusal> refusal =
        conditions_.add(chosenField() - 1, operators_.displayValue(), value_.value().textOrEmpty());
    if (refusal) {
        const auto [message, title] = [&]() -> std::pair<QString, QString> {
            switch (*refusal) {
            case Refusal::BetweenNeedsOneComma: return {texts_.betweenMessage, texts_.betweenTitle};
            case Refusal::NotLogical: return {"Please enter either 'T' or 'F'", "Warning"};
            // Leaves the switch for the number message below it.
            case Refusal::NotNumber: break;
            }
            return {texts_.numberMessage, texts_.numberTitle};
        }();
        messageBox(message, {.title = title, .icon = BoxIcon::Warning});
        value_.SetFocus();
        return;
    }
    showRow(chosenField() - 1);
    value_.setValue("");
}

void ConditionEditor::showRow(int index) {
    const ConditionRow& row = conditions_.row(index);
    fields_.AddItem(row.op(), index + 1, 2);
    fields_.AddItem(row.shownValue(), index + 1, 3);
}

} // namespace kelo::trazi
