#pragma once

#include "kelo_class/trazi/condition_editor.h"
#include "kelo_class/trazi/trazidialog.h"
#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebtextbox.h"

namespace kelo::cursors {
class Cursor;
}

namespace kelo::trazi {

/// What the find and the filter dialog say in their own words.
struct DialogTexts {
    RefusalTexts refusals;
    QString addCaption; ///< with its access-key marker
    QString runName;
    QString runCaption;
    QString runPicture;
};

/// A dialog that puts conditions on the fields of the cursor that is selected when it is made, and then
/// does something with them (`run`). Esc closes it and changes nothing.
class ConditionDialog : public trazidialog {
    Q_OBJECT

public:
    bool Init() override;
    bool handleKey(Key key) override;

    const ConditionList& conditions() const { return editor_.conditions(); }

protected:
    explicit ConditionDialog(const DialogTexts& texts);

    /// The cursor that the dialog works on.
    cursors::Cursor& cursor() const { return *cursor_; }
    Join join() const;
    bool matchesCase() const;
    /// The invalid-value message, after which the value box has the focus.
    void refuseCondition();
    virtual void run() = 0;

private:
    void arrange();

    std::shared_ptr<cursors::Cursor> cursor_;
    zeblistbox& lstField_;
    zebcombobox& cmbOperator_;
    zebtextbox& txtValue_;
    zebcommandbutton& cmdAdd_;
    zeboptiongroup& join_;
    zebcheckbox& chkCase_;
    zebcommandbutton& cmdRun_;
    ConditionEditor editor_;
};

} // namespace kelo::trazi
