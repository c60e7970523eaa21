#pragma once

#include "platform/expr/object.h"
#include "platform/tables/table.h"

// The column sort of a grid, one object per form (the form member `colvex`, made by the grid's `setorder`).
//
// Each click on a column's sort entry toggles that column between ascending and descending; the direction
// lives in the column's Tag ("" never sorted, "Up", "Down"), so every column remembers its own, and only the
// column last sorted shows a picture in its header.
//
// Locally the selected work area gets a new stand-alone index "TMPIDX_<path of the cell control><unique>.idx"
// in the current folder for every sort; they pile up until the object goes. Only the newest of a table stays
// open, so that the table's writes do not keep every earlier sort up to date. On the server the column goes
// into the ORDER BY of the data cursor behind the column's alias, and the cursor is filled again. After
// either sort the row pointer stands on the first row of the new order.

namespace kelo::trazi {

class ColumnSort : public Object {
    Q_OBJECT
    Q_PROPERTY(bool isdelidx MEMBER isdelidx)
    Q_PROPERTY(QString ctooltip MEMBER ctooltip)

public:
    ColumnSort();

    bool isdelidx = true;
    QString ctooltip;

    /// Sorts the grid's cursor by the column, through a new temporary index; a grid without a cursor sorts
    /// the selected work area.
    Q_INVOKABLE void colvex(kelo::Object* oColumn);
    /// Sorts the data cursor named by the column's alias.field on the server. A column with no data cursor
    /// behind it is sorted locally, in its grid's record source.
    Q_INVOKABLE void colvexsql(kelo::Object* oColumn);
    /// Deletes every TMPIDX_*.idx of the current folder that no cursor has open.
    Q_INVOKABLE void delidx();
    /// Shows the value of the cell under the mouse as the grid's tooltip.
    Q_INVOKABLE void settooltip(kelo::Object* oColumn, int nX, int nY);
    /// The column chooser: "All", "Costum", then a bar per column that shows or hides it.
    Q_INVOKABLE void showmenu(const kelo::Value& oGrid);

    void Destroy() override;

private:
    struct MadeIndex {
        std::weak_ptr<tables::Table> table;
        std::weak_ptr<tables::Index> index;
    };
    /// Closes the index that the last sort made on the table, and remembers the new one in its place.
    void replaceMadeIndex(const tables::TablePtr& table, const tables::IndexPtr& index);

    std::vector<MadeIndex> made_;
};

} // namespace kelo::trazi
