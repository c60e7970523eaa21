#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebform.h"
#include "kelo_class/zeb_base/zebtextbox.h"

namespace kelo::cursors {
class Cursor;
}

namespace kelo::trazi {

/// Finds, one press at a time, the next row whose value of one field begins with the value searched for.
/// The field is `findfildname` (ALIAS.FIELD, or an expression of the row); values that are not texts
/// compare by the text that a grid shows for them. "After" means a greater record number.
class afind : public zebform {
    Q_OBJECT
    Q_PROPERTY(kelo::ObjectPtr focusobj MEMBER focusobj)

public:
    afind();
    bool Init() override;

    /// The grid cell from which the dialog was opened; its grid takes the focus on a match.
    ObjectPtr focusobj;

    /// Leaves the pointer on the next match and the dialog open; without one, past the last row.
    Q_INVOKABLE void trazi();

private:
    /// The grid of `focusobj`; null when there is none.
    Object* grid() const;
    /// The cursor of the alias in `findfildname`, else the grid's, else the one selected at creation.
    std::shared_ptr<cursors::Cursor> searched() const;
    /// False when no row after the current one matches; the pointer is then past the last.
    bool findNext(cursors::Cursor& cursor);

    std::shared_ptr<cursors::Cursor> selected_;
    zebtextbox& findfildname_;
    zebtextbox& findvalue_;
    zeboptiongroup& opcije_;
};

} // namespace kelo::trazi
