#pragma once

#include "kelo_class/zeb_base/zebtextbox.h"

namespace kelo {
class Column;
class zebgrid;
} // namespace kelo

// The in-grid search cell: a read-only text box in a character column of a list grid. While it has the
// focus the user types the beginning of a value, which collects in upper case in the column's header; Enter
// searches for it.
//
// Locally the row pointer goes to the first row, in the current order and filter, whose value begins with
// the text; with none it goes back where it was. In SQL mode (the grid's `lsqlfiltermode`) the grid's data
// cursor is filled again with a prefix condition on the column, so that only the matching rows show (see
// `sql_search.h`).
//
// The typed text is a value: it is compared in C++ and reaches SQL only as a quoted literal. It is never
// evaluated as program text.

namespace kelo::ingrid {

class ingrid : public zebtextbox {
    Q_OBJECT
    Q_PROPERTY(bool lingridactive MEMBER lingridactive)
    Q_PROPERTY(bool lsearchpreview MEMBER lsearchpreview)
    Q_PROPERTY(QString csearchstring MEMBER csearchstring)
    Q_PROPERTY(QString choldcaption MEMBER choldcaption)
    Q_PROPERTY(int nholdrecord MEMBER nholdrecord)
    Q_PROPERTY(QString clocateexpression MEMBER clocateexpression)
    Q_PROPERTY(QString cseektag MEMBER cseektag)
    Q_PROPERTY(QString cordertag MEMBER cordertag)
    Q_PROPERTY(bool lseekmode MEMBER lseekmode)

public:
    ingrid();

    /// Off: the cell acts as a plain read-only cell.
    bool lingridactive = true;
    /// On: the header shows the typed text while the user types.
    bool lsearchpreview = true;
    QString csearchstring;
    QString choldcaption;
    int nholdrecord = 0;
    /// alias.field, set by the list grid; locally wrapped once in UPPER().
    QString clocateexpression;
    /// For the seek path, used only without `clocateexpression`.
    QString cseektag;
    /// Becomes the record source's order on the focus, used only without `clocateexpression`.
    QString cordertag;
    /// Set by a search that moved the pointer; the next focus change only clears it.
    bool lseekmode = false;

    /// It stays read-only whatever its column says.
    void setReadOnly(bool readOnly) override;
    /// Adds `lsqlsearch`, from the grid's `lsqlfiltermode`.
    bool Init() override;
    void KeyPress(int code, int state) override;
    void GotFocus() override;
    void LostFocus() override;
    /// The grid's menu for this cell.
    void RightClick() override;

    /// Searches for `csearchstring`; Enter calls it.
    Q_INVOKABLE void keyseek();
    /// The search through the data cursor, for SQL mode.
    Q_INVOKABLE void keysqlseek();

    Column* column() const;
    zebgrid* grid() const;

protected:
    bool inSqlMode();
    void giveCaptionBack();
    /// What follows the search of an Enter: the form's `prekid` becomes true, the header gets its caption
    /// back (with the preview) and the typed text is emptied.
    void endEnterSearch();

private:
    /// The SQL search; nothing, or whether the local search found a row when SQL could not say.
    std::optional<bool> searchThroughSql();
    /// The row pointer goes to the first row whose value begins with the typed text; false when none does.
    bool locateLocally();
    void showInHeader(const QString& text);
};

} // namespace kelo::ingrid
