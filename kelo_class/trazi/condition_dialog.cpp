/*
 * Lays out the common controls of a dialog that collects conditions, and connects them with the
 * condition editor. The editor looks after the field list, operators and value box, while the
 * derived class supplies run and reads the conditions, the join and the case choice from here.
 * Init must come before any use of cursor(), which dereferences a pointer that is set only there.
 */
#include "kelo_class/trazi/condition_dialog.h"

#include "kelo_class/trazi/invalid_value.h"
#include "platform/cursors/work_areas.h"

#include <QGridLayout>

namespace kelo::trazi {
namespace {

constexpr int fieldWidth = 150;
constexpr int operatorWidth = 66;
constexpr int valueWidth = 190;

} // namespace

// Members are initialised in the order of their declaration. The editor takes references to three
// of the controls, so it has to stay declared after them.
ConditionDialog::ConditionDialog(const DialogTexts& texts)
    : lstField_(add<zeblistbox>("lstField")), cmbOperator_(add<zebcombobox>("cmbOperator")),
      txtValue_(add<zebtextbox>("txtValue")), cmdAdd_(add<zebcommandbutton>("cmdAdd")),
      join_(add<zeboptiongroup>("opgJoin")), chkCase_(add<zebcheckbox>("chkCase")),
      cmdRun_(add<zebcommandbutton>(texts.runName)),
      editor_(lstField_, cmbOperator_, txtValue_, texts.refusals) {
    borderStyle = fixedDialog;

    setUpAdding(cmdAdd_, texts.addCaption, editor_);
    cmdRun_.setCaption(texts.runCaption);
    cmdRun_.setPictureFile(texts.runPicture);
    // run is pure virtual here, so it may be called only once the derived object exists; the
    // lambda puts the call off until the click.
    cmdRun_.after("Click", [this] { run(); });

    setUpJoin(join_, "I", "ILI");
    chkCase_.setCaption("Osjetljivos na velika slova");
    chkCase_.setValue(false);
    arrange();
}

void ConditionDialog::arrange() {
    auto* grid = new QGridLayout(surface());
    QHBoxLayout* heads =
        conditionHeadings(lstField_, txtValue_, {fieldWidth, operatorWidth, valueWidth}, 220,
                          {{{"lblPolje", "Polje"}, {"lblOp", "Op."}, {"lblVrijednost", "Vrijednost"}}});
    grid->addLayout(heads, 0, 0, 1, 4);
    grid->addWidget(lstField_.widget(), 1, 0, 1, 4);
    grid->addWidget(addLabel("lblOperator", "Operator"), 2, 0);
    grid->addWidget(addLabel("lblValue", "Vrijednost"), 2, 1);
    grid->addWidget(cmbOperator_.widget(), 3, 0);
    grid->addWidget(txtValue_.widget(), 3, 1, 1, 3);
    grid->addWidget(join_.widget(), 4, 0);
    grid->addWidget(chkCase_.widget(), 4, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd_.widget());
    buttons->addWidget(cmdRun_.widget());
    grid->addLayout(buttons, 5, 0, 1, 4);
    // The last of the four columns takes the spare width, so the value box, which spans into it,
    // grows with the dialog.
    grid->setColumnStretch(3, 1);
}

bool ConditionDialog::Init() {
    trazidialog::Init();
    cursor_ = cursors::cursorOf();
    // The rows are built from the layout of the cursor just taken.
    editor_.setConditions(ConditionList::ofCursor(*cursor_));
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
    // Only choice 2, ILI, means any; every other value counts as all.
    return join_.value() == Value(2) ? Join::Any : Join::All;
}

bool ConditionDialog::matchesCase() const {
    return chkCase_.isChecked();
}

void ConditionDialog::refuseCondition() {
    refuseInvalidValue(txtValue_);
}

} // namespace kelo::trazi
