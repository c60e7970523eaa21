#pragma once

#include "kelo_class/zeb_base/controls.h"

namespace kelo {

/// The record bar: a row of buttons on a screen, acting on the cursor `ctable`, with an optional modal edit
/// form `ceditform`. The document screen carries one for its header cursor and one for its lines, and
/// presses the members `add`, `edit`, `delete` and `print` from its own keys, so their names are fixed.
///
/// | member   | click                                        | right click                                |
/// | add      | `recordadd`                                  |                                            |
/// | edit     | `recordedit`                                 |                                            |
/// | delete   | asks, then `recorddelete`                    | with `ldeleteall`: asks, deletes every row |
/// | print    | the hook `recordprint`                       | the printer dialog; the choice is current  |
/// | exit     | `izlaz`                                      |                                            |
/// | trazi    | `filter` of the active form                  |                                            |
/// | copy     | `copytoclipboard(ctable)` of the active form |                                            |
///
/// Every operation that changes `ctable` first runs the table-permission check on the table behind it
/// (`table_permission.h`); a refusal changes nothing. A deletion whose write fails says so and reverts,
/// and delete-all stops there. After every button the container that holds the bar is refreshed. A button
/// that names a method of a form that is not there, or lacks it, does nothing.
///
/// Set by the holding screen and only read by it: `appendmod` (rows are being added one after another) and
/// `addsetfocus`, `editsetfocus` (expressions naming the control that gets the focus after add or edit).
class rtool : public zebcontainer {
    Q_OBJECT
    Q_PROPERTY(QString ctable MEMBER ctable)
    Q_PROPERTY(QString ceditform MEMBER ceditform)
    Q_PROPERTY(QString cdefaultvalue MEMBER cdefaultvalue)
    Q_PROPERTY(bool ldeleteall MEMBER ldeleteall)
    Q_PROPERTY(bool appendmod MEMBER appendmod)
    Q_PROPERTY(QString addsetfocus MEMBER addsetfocus)
    Q_PROPERTY(QString editsetfocus MEMBER editsetfocus)

public:
    rtool();

    QString ctable;
    QString ceditform;
    /// "field=expression;field=expression", as `applyDefaultValues` reads it.
    QString cdefaultvalue;
    bool ldeleteall = false;
    bool appendmod = false;
    QString addsetfocus;
    QString editsetfocus;

    /// Appends a blank row to `ctable`, fills the defaults, and runs the edit form when there is one;
    /// without one the new row stays in the buffer for the holding screen to edit. With an edit form an
    /// unbuffered cursor is table-buffered while the form runs (`EditBuffering`), so that a cancelled row is
    /// not left in the table.
    Q_INVOKABLE virtual void recordadd();
    /// Runs the edit form on the current row of `ctable`.
    Q_INVOKABLE virtual void recordedit();
    /// Deletes the current row of `ctable` and writes the cursor's buffer without force. True when the row
    /// is gone from the table; false when it was refused or could not be written (and was reverted).
    Q_INVOKABLE virtual bool recorddelete();
    Q_INVOKABLE virtual void replacedefaultvalue();
    /// Releases the form that holds the bar.
    Q_INVOKABLE virtual void izlaz();
    /// A hook for the holding screen.
    Q_INVOKABLE virtual void recordprint() {}
    /// Whether the last add, edit or delete was refused: no permission, or the screen's archive view.
    bool refused() const { return refused_; }

private:
    zebcommandbutton& button(const char* name, const char* tip, const char* picture);
    /// Selects `ctable`; false, after the message, when the user may not change its table.
    bool selectChangeable();
    bool refused_ = false;
    void askAndDelete();
    void askAndDeleteAll();
    void choosePrinter();
    void refreshHolder();
    /// The method of the active form; nothing when there is no form or no such method.
    void callActiveForm(const char* method, Arguments arguments);
};

} // namespace kelo
