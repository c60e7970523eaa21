#include "kelo_class/trazi/condition_dialog.h"

#include "kelo_class/trazi/invalid_value.h"
#include "platform/cursors/work_areas.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait.h"

#include <QGridLayout>

namespace kelo::trazi {
namespace {

constexpr int fieldWidth = 150;
constexpr int operatorWidth = 66;
constexpr int valueWidth = 190;

const QString dateMask = "99/99/9999";

zeblabel& addLabel(Object& form, const QString& name, const QString& caption) {
    auto& label = form.add<zeblabel>(name);
    label.setCaption(caption);
    return label;
}

} // namespace

ConditionDialog::ConditionDialog(const DialogTexts& texts)
    : texts_(texts), lstField_(add<zeblistbox>("lstField")), cmbOperator_(add<zebcombobox>("cmbOperator")),
      txtValue_(add<zebtextbox>("txtValue")), cmdAdd_(add<zebcommandbutton>("cmdAdd")),
      join_(add<zeboptiongroup>("opgJoin")), chkCase_(add<zebcheckbox>("chkCase")),
      cmdRun_(add<zebcommandbutton>(texts.runName)) {
    borderStyle = fixedDialog;

    lstField_.setColumnCount(3);
    lstField_.columnWidths = QString("%1,%2,%3").arg(fieldWidth).arg(operatorWidth).arg(valueWidth);
    lstField_.widget()->setMinimumSize(fieldWidth + operatorWidth + valueWidth + 24, 220);
    lstField_.after("Click", [this] { chooseField(); });

    cmbOperator_.setStyle(ComboBox::dropDownList);
    for (const QString& op : allOperators())
        cmbOperator_.AddItem(op);
    cmbOperator_.setListIndex(1);
    cmbOperator_.after("Click", [this] { chooseOperator(); });

    txtValue_.setValue("");
    txtValue_.widget()->setMinimumWidth(valueWidth);

    cmdAdd_.setCaption(texts.addCaption);
    cmdAdd_.setPictureFile(texts.addPicture);
    cmdAdd_.after("Click", [this] { addCondition(); });
    cmdRun_.setCaption(texts.runCaption);
    cmdRun_.setPictureFile(texts.runPicture);
    cmdRun_.after("Click", [this] { run(); });

    join_.setBorderStyle(0);
    join_.layout().setDirection(QBoxLayout::LeftToRight);
    join_.button(1).setCaption("I");
    join_.button(2).setCaption("ILI");
    join_.setValue(1);
    chkCase_.setCaption("Osjetljivos na velika slova");
    chkCase_.setValue(false);

    auto* grid = new QGridLayout(surface());
    // The headings stand over the list's columns, whose texts are indented by the frame and a margin.
    auto* heads = new QHBoxLayout;
    heads->setSpacing(0);
    heads->setContentsMargins(3, 0, 0, 0);
    const auto head = [&](const QString& name, const QString& caption, int width) {
        zeblabel& label = addLabel(*this, name, caption);
        label.widget()->setFixedWidth(width);
        heads->addWidget(label.widget());
    };
    head("lblPolje", "Polje", fieldWidth);
    head("lblOp", "Op.", operatorWidth);
    head("lblVrijednost", "Vrijednost", valueWidth);
    heads->addStretch();
    grid->addLayout(heads, 0, 0, 1, 4);
    grid->addWidget(lstField_.widget(), 1, 0, 1, 4);
    grid->addWidget(addLabel(*this, "lblOperator", "Operator").widget(), 2, 0);
    grid->addWidget(addLabel(*this, "lblValue", "Vrijednost").widget(), 2, 1);
    grid->addWidget(cmbOperator_.widget(), 3, 0);
    grid->addWidget(txtValue_.widget(), 3, 1, 1, 3);
    grid->addWidget(join_.widget(), 4, 0);
    grid->addWidget(chkCase_.widget(), 4, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd_.widget());
    buttons->addWidget(cmdRun_.widget());
    grid->addLayout(buttons, 5, 0, 1, 4);
    grid->setColumnStretch(3, 1);
}

bool ConditionDialog::Init() {
    trazidialog::Init();
    cursor_ = cursors::cursorOf();
    conditions_ = ConditionList::ofCursor(*cursor_);
    for (int index = 0; index < conditions_.size(); ++index) {
        lstField_.AddItem(conditions_.row(index).caption);
        showRow(index);
    }
    return true;
}

bool ConditionDialog::handleKey(Key key) {
    if (key.is("Esc")) {
        call("Release");
        return true;
    }
    return trazidialog::handleKey(key);
}

Join ConditionDialog::join() const {
    return join_.value() == Value(2) ? Join::Any : Join::All;
}

bool ConditionDialog::matchesCase() const {
    return chkCase_.isChecked();
}

void ConditionDialog::refuseCondition() {
    refuseInvalidValue(txtValue_);
}

void ConditionDialog::chooseField() {
    if (chosenField() == 0)
        return;
    const ConditionRow& row = conditions_.row(chosenField() - 1);
    if (const std::optional<OperatorChoice> choice = operatorsFor(kindOf(row.type))) {
        cmbOperator_.Clear();
        for (const QString& op : choice->operators)
            cmbOperator_.AddItem(op);
        cmbOperator_.setListIndex(choice->firstChosen ? 1 : 0);
    }
    setMask();
}

void ConditionDialog::chooseOperator() {
    if (chosenField() == 0)
        return showWait("Please select the field first");
    setMask();
}

void ConditionDialog::setMask() {
    const bool isDate = kindOf(conditions_.row(chosenField() - 1).type) == FieldKind::Date;
    const bool isRange = cmbOperator_.displayValue() == "Between";
    const QString mask = !isDate ? QString() : isRange ? dateMask + "," + dateMask : dateMask;
    if (mask == txtValue_.inputMask())
        return;
    txtValue_.setInputMask(mask);
    txtValue_.setValue("");
}

void ConditionDialog::addCondition() {
    if (chosenField() == 0)
        return showWait("Please select the field first");
    if (cmbOperator_.listIndex() == 0)
        return showWait("Please select the operator");
    const std::optional<Refusal> refusal =
        conditions_.add(chosenField() - 1, cmbOperator_.displayValue(), txtValue_.value().textOrEmpty());
    if (refusal) {
        const auto [message, title] = [&]() -> std::pair<QString, QString> {
            switch (*refusal) {
            case Refusal::BetweenNeedsOneComma: return {texts_.betweenMessage, texts_.betweenTitle};
            case Refusal::NotLogical: return {"Please enter either 'T' or 'F'", "Warning"};
            case Refusal::NotNumber: break;
            }
            return {texts_.numberMessage, texts_.numberTitle};
        }();
        messageBox(message, {.title = title, .icon = BoxIcon::Warning});
        txtValue_.SetFocus();
        return;
    }
    showRow(chosenField() - 1);
    txtValue_.setValue("");
    Refresh();
}

void ConditionDialog::showRow(int index) {
    const ConditionRow& row = conditions_.row(index);
    lstField_.AddItem(row.op(), index + 1, 2);
    lstField_.AddItem(row.shownValue(), index + 1, 3);
}

} // namespace kelo::trazi
