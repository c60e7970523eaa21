#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebtextbox.h"

// The cell controls of a list grid's columns. A right click on any of them opens the grid's menu for it.

namespace kelo {

class Grid;

namespace agrid {
/// The grid whose column holds the cell; null for a control that is in no grid's column.
Grid* gridOf(const Object& cell);
/// Opens the grid's menu (`gridmenu`) for the cell.
void openGridMenu(Object& cell);
} // namespace agrid

/// Its text is not selected on entry.
class atextbox : public zebtextbox {
    Q_OBJECT

public:
    atextbox() { selectOnEntry = false; }
    void RightClick() override { agrid::openGridMenu(*this); }
};

/// Without a caption. When it gets the focus, also by a move to another row, it tells the grid in
/// `agtrenrecno` the record it stands on.
class acheckbox : public zebcheckbox {
    Q_OBJECT

public:
    acheckbox() { setCaption({}); }
    void GotFocus() override { noteRecord(); }
    void noteRecord();
    void RightClick() override { agrid::openGridMenu(*this); }
};

class amemo : public zebeditbox {
    Q_OBJECT

public:
    void RightClick() override { agrid::openGridMenu(*this); }
};

} // namespace kelo
