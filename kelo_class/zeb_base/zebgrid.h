#pragma once

#include "platform/ui/grid/grid.h"

// The base class of every grid of the framework, with the services that its cells and the search classes
// call by name.
//
// A cell, as the methods take it, is a cell control of one of the grid's columns: its Parent is the
// column, whose Parent is the grid. Where the row pointer ends up:
//  - gridmenu, filter, find and setorder leave it where the dialog or the sort leaves it; the grid follows.
//  - save_grid_status lets go of the cursor (no rows show, the pointer is the cursor's own business);
//    restore_grid_status binds the grid again and shows the pointer where the refill left it.
//  - getkorisnik, gengridcode and the copy to the clipboard keep it where it was.
// The hand-offs create `filter`, `afind` and `colvex` of the search library by name; a class that is
// missing is the run-time error that names it.

namespace kelo {

class zebgrid : public Grid {
    Q_OBJECT
    Q_PROPERTY(bool lsort MEMBER lsort)
    Q_PROPERTY(bool lsqlsort MEMBER lsqlsort)
    Q_PROPERTY(bool lsqlfiltermode MEMBER lsqlfiltermode)
    Q_PROPERTY(bool lcopy MEMBER lcopy)

public:
    zebgrid();

    /// The menu may sort by a column, and `setorder` works.
    bool lsort = false;
    /// Sorting goes through the data cursor's ORDER BY on the server.
    bool lsqlsort = false;
    /// Searches in the grid go through the data cursor's SQL.
    bool lsqlfiltermode = false;
    /// "Kopiraj u Clipboard" may be chosen.
    bool lcopy = true;

    /// The shortcut menu for a cell, at the mouse pointer.
    Q_INVOKABLE void gridmenu(const kelo::ObjectPtr& oObjName);
    using Grid::filter;
    /// The filter dialog, on the selected alias.
    Q_INVOKABLE void filter();
    /// The find dialog for the cell's column.
    Q_INVOKABLE void find(const kelo::ObjectPtr& FindObjFocus);
    /// Sorts by the cell's column, when `lsort` allows it.
    Q_INVOKABLE void setorder(const kelo::ObjectPtr& SortObjFocus);
    /// Lets go of the cursor while the caller refills it: the record source goes into `cgRecordSource`
    /// and each column's source into its Comment.
    Q_INVOKABLE void save_grid_status();
    /// Binds the grid again after `save_grid_status`, also when the refill failed.
    Q_INVOKABLE void restore_grid_status();
    /// Tells who entered the current row of the selected alias, from its field korisnik.
    Q_INVOKABLE void getkorisnik();
    /// 0: writes the columns as set-up text for a list grid and opens it in the text editor, while the
    /// marker file exists. Any other number: returns the column list as one line.
    Q_INVOKABLE QString gengridcode(int ngentxt);

    /// On the grid itself, not on a cell: the developer tool.
    void RightClick() override;

    /// The entries of the shortcut menu for the cell, in their order, with what they do.
    struct MenuEntry {
        QString caption;
        bool enabled = true;
        std::function<void()> action;
    };
    std::vector<MenuEntry> menuFor(const ObjectPtr& cell);

private:
    QString columnList() const;
    void writeGridCode(QString columns);
};

namespace zeb_base {
/// Its existence alone switches the developer code tool on.
inline constexpr const char* gridCodeMarker = "c:\\qdgrid.txt";
/// Where the developer code tool writes its block.
inline constexpr const char* gridCodeFile = "C:\\GSG.TXT";
} // namespace zeb_base

} // namespace kelo
