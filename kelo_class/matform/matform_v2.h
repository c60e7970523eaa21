#pragma once

#include "kelo_class/zeb_base/zebform.h"

namespace kelo {

class sgrid;
class stool;
class zebcontainer;
class zebpageframe;

/// A screen for a table that is edited on the screen itself: the list `Sgrid1` on page 1 of `Pageframe`,
/// the current row's fields on page 2 (and on any further page that the derived screen adds). While the user
/// browses, the fields are read-only and follow the list; `novizap` and `izmjena` unlock them, lock the list
/// and show the pair in `container`; "Snimi" or "Odustajem" returns to browsing.
///
/// Keys: Ctrl+N `novizap`, Ctrl+I `izmjena`, Esc `izlaz`. They stay active during an entry, so Esc then
/// closes the screen without saving and Ctrl+N appends a further row.
class matform_v2 : public zebform {
    Q_OBJECT
    Q_PROPERTY(QString ctable MEMBER ctable)
    Q_PROPERTY(QString cdefaultvalue MEMBER cdefaultvalue)

public:
    matform_v2();

    /// The cursor that the screen edits.
    QString ctable;
    /// "field=expression;field=expression" for a new row.
    QString cdefaultvalue;

    bool Init() override;
    void KeyPress(int code, int state) override;

    /// True: the fields of pages 2 onward are read-only and the list is enabled; false: the reverse.
    Q_INVOKABLE void readonly_page(bool ronlydn);
    /// A new row, edited in place; 0 when the user may not change the table.
    Q_INVOKABLE int novizap();
    /// The current row, edited in place; 0 when the user may not change the table.
    Q_INVOKABLE int izmjena();
    /// Closes the screen; buffered changes are thrown away with it.
    Q_INVOKABLE virtual void izlaz();
    // Hooks around a new row, empty here.
    Q_INVOKABLE virtual void beforeappendblank() {}
    Q_INVOKABLE virtual void afterappendblank() {}

    sgrid& Sgrid1() const { return *list_; }
    zebpageframe& Pageframe() const { return *pages_; }
    zebcontainer& container() const { return *pair_; }

private:
    bool mayChange();
    void openEntry();
    void save();
    void cancel();
    void backToBrowse();

    zebpageframe* pages_ = nullptr;
    sgrid* list_ = nullptr;
    zebcontainer* pair_ = nullptr;
    stool* stool_ = nullptr;
};

} // namespace kelo
