#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "platform/cursors/cursor.h"

namespace kelo {

/// A combo box whose items are the rows of a query (`cselect`) in the cursor `cthisalias`, followed by the
/// fixed items of `cadditem`. It shows the cursor's first field; choosing an item makes its row current,
/// copies fields of that row where `storedvalues` says, and writes the value into the field that
/// `crecordsource` ("alias.field") names.
class lookup_combo : public zebcombobox {
    Q_OBJECT
    Q_PROPERTY(QString cselect MEMBER cselect)
    Q_PROPERTY(QString cthisalias MEMBER cthisalias)
    Q_PROPERTY(QString cadditem MEMBER cadditem)
    Q_PROPERTY(QString storedvalues MEMBER storedvalues)
    Q_PROPERTY(QString crecordsource MEMBER crecordsource)
    Q_PROPERTY(QString cfrstfild MEMBER cfrstfild)

public:
    /// Nothing is loaded while it is empty.
    QString cselect;
    /// Made unique at the first load when empty.
    QString cthisalias;
    /// Items separated by ";", after the query's rows.
    QString cadditem = "*";
    /// "field=target,…", the fields of the list cursor; a control that refuses its value is passed over.
    QString storedvalues;
    QString crecordsource;
    /// The list cursor's first field, which the combo shows.
    QString cfrstfild;

    bool Init() override;
    void Refresh() override;
    void Click() override;
    void Destroy() override;
    /// Loads the list again from `cselect`; each load replaces the list cursor.
    void Requery() override;
    Q_INVOKABLE virtual void addstoredvalues();

private:
    /// The list cursor's rows as items; the items keep their record numbers, since choosing one makes its
    /// row the current one.
    void loadItems(cursors::Cursor& rows);
    void goToChosenRow();
    void showRecordSource();
    bool listIsOpen() const;

    std::vector<tables::RecordNumber> itemRows_;
};

} // namespace kelo
