#pragma once

#include "kelo_class/crecordset/row_saving.h"
#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebform.h"

// The suite's one way of saving an edited row. Both classes work on the cursor that is selected when their
// save button is pressed; they hold no table of their own. The save stamps the current row with the audit
// fields, writes every buffered row of that cursor with force (the later writer wins), and on failure tells
// the user and throws every buffered change away (`row_saving.h`).

namespace kelo {

/// The modal edit form that master screens and record bars open, without arguments, on the current row of the
/// selected cursor (a blank row appended by the caller for a new one). Derived forms place their field
/// controls on it, bound to that cursor. Contract with the caller: when the form has closed, the cursor holds
/// no buffered change of the form's making; it was written or reverted.
///
/// - `snimi` ("Snimi"): its Click gives true when the rows were written, false when they were not. A failed
///   save says " Podatak postoji promjena nije snimljena ! ", reverts and closes the form; a successful one
///   closes it when `releaseaftersave`.
/// - `odustajem` ("Odustajem", Esc): `izlaz`.
/// - `izlaz`: reverts every buffered change of the selected cursor, empties the keyboard buffer and closes.
/// A cursor without buffering is given table buffering while the form is open, so that cancel can revert.
class addform : public zebform {
    Q_OBJECT
    Q_PROPERTY(bool releaseaftersave MEMBER releaseaftersave)

public:
    addform();
    bool Init() override;

    bool releaseaftersave = true;

    Q_INVOKABLE virtual void izlaz();

protected:
    /// Below the other controls, at the right.
    virtual void placeButtons();
    void dispose() override;

    zebcommandbutton& snimi_;
    zebcommandbutton& odustajem_;

private:
    std::optional<EditBuffering> buffering_;
};

/// The save and cancel pair that screens put next to fields edited in place. It never closes its form and
/// gives its caller no result; screens that extend its clicks go on the same way after success and failure.
///
/// - `snimi` ("Snimi"): `beforsave` (where the owner may select the cursor to save), the audit stamp, the
///   forced write; then `aftersave`, or on failure " Podatak postoji promjena nije snimljena ! " with the
///   engine's message on the next line and a revert, which leaves the fields showing the row as it was.
///   The keyboard buffer is emptied in either case.
/// - `odustajem` ("Odustajem", Esc): the form's `izlaz`; nothing when the form has none.
class snimi_odu : public zebcontainer {
    Q_OBJECT

public:
    snimi_odu();

    /// Hooks, empty here.
    Q_INVOKABLE virtual void beforsave() {}
    Q_INVOKABLE virtual void aftersave() {}

private:
    void save();
};

} // namespace kelo
