#pragma once

#include "platform/ui/controls/list_control.h"

#include <QMenu>
#include <QPointer>

namespace kelo::kelofunc {

/// A drop-down list of several choices. Its popup offers the trimmed field `zValue` of every row of the
/// cursor named in `chkcomborowsource`, and stays open while the user checks and unchecks entries. The
/// value joins the checked prompts with `zcandseparator`, in the popup's order, or is "All" when none is
/// checked; the tooltip joins them with " AND ". The combo keeps no list of its own, only its value.
class chkcombo : public ComboBox {
    Q_OBJECT
    Q_PROPERTY(QString zcandseparator MEMBER zcandseparator)
    Q_PROPERTY(QString chkcomborowsource MEMBER chkcomborowsource)

public:
    chkcombo();

    QString zcandseparator = "|";
    /// The alias of the cursor with the field `zValue`.
    QString chkcomborowsource;

    bool Init() override;
    /// Shows the popup in place of the combo's own list, and waits until it closes.
    void DropDown() override;
    /// Toggles the check mark of the entry, counted from 1, and writes the value and the tooltip.
    Q_INVOKABLE virtual void zitemchecked(int entry);
    void Destroy() override;
    Q_INVOKABLE void zreadme() {}

    /// While it shows; null otherwise.
    QMenu* popup() const { return popup_; }

protected:
    /// The name of the popup, unique among the combos.
    QString zcmenuname;

private:
    QStringList checkedPrompts() const;

    QPointer<QMenu> popup_;
};

} // namespace kelo::kelofunc
