#pragma once

#include "kelo_class/matform/matform.h"

namespace kelo {

class PageFrame;
class sgrid;
class stool;
class zebcontainer;
class zebpageframe;

/// The in-place rule for the pages of an entry: true makes every bound control on pages 2 onward read-only
/// and enables page 1 (refreshed); false makes them editable and disables page 1.
void readOnlyPages(PageFrame& frame, bool readOnly);

/// A master screen for a table that is edited on the screen itself: the list `Sgrid1` on page 1 of
/// `Pageframe`, the current row's fields on page 2 (and on any further page that the derived screen adds).
/// While the user browses, the fields are read-only and follow the list; `novizap` and `izmjena` unlock them,
/// lock the list and show the pair in `container`; "Snimi" or "Odustajem" returns to browsing.
///
/// Everything else is the master screen's: its key map, which stays active during an entry (so Esc then
/// closes the screen without saving and Ctrl+N appends a further row), toolbar, permission check, delete,
/// export, import, archive view and lookup protocol.
class matform_v2 : public matform {
    Q_OBJECT

public:
    matform_v2();

    Q_INVOKABLE bool Init(const kelo::Value& LOOKUPOBJ, const kelo::Value& LOOKUPTABLE,
                          const kelo::Value& LOOKUPORDER, const kelo::Value& LOOKUPFILTER,
                          const kelo::Value& LOOKUPREFPARAM);

    /// True: the fields of pages 2 onward are read-only and the list is enabled; false: the reverse.
    Q_INVOKABLE void readonly_page(bool ronlydn);
    /// A new row, edited in place; 0 when the user may not change the table.
    Q_INVOKABLE int novizap();
    /// The current row, edited in place; 0 when the user may not change the table.
    Q_INVOKABLE int izmjena();
    /// Closes the screen; buffered changes are thrown away with it.
    Q_INVOKABLE virtual void izlaz();

    sgrid& Sgrid1() const { return *list_; }
    zebpageframe& Pageframe() const { return *pages_; }
    zebcontainer& container() const { return *pair_; }

private:
    bool mayChange();
    void openEntry();
    void cancel();
    void backToBrowse();

    zebpageframe* pages_ = nullptr;
    sgrid* list_ = nullptr;
    zebcontainer* pair_ = nullptr;
    stool* stool_ = nullptr;
};

} // namespace kelo
