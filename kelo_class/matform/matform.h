#pragma once

#include "kelo_class/zeb_base/zebform.h"

// The screen from which every master (code-list) screen is derived. It shows the rows of one cursor,
// `ctable`, in its main grid and offers a fixed set of operations on them: moving, adding and editing
// through the edit form that `ceditform` names, deleting, default values for new rows, the table-permission
// check, the hand-offs to the export and import forms, the clipboard, filter and find, and the archive copy
// of the table. Opened by a lookup control, it hands the chosen row back when it closes after Enter.
//
// A derived screen sets properties (`ctable`, `ceditform`, `cdefaultvalue`, ...) and fills the hooks
// `beforeappendblank` and `afterappendblank`; every method is called by name, so a script's class may
// override any of them.
//
// Where the row pointer ends up: the moves leave it where they say; `novizap` and `izmjena` where the edit
// form leaves it; `brisi` on the deleted row (or, after a failed write, on the row as it was); `getarhiva`
// on the first row of the archive, and back on the row that was current before.
//
// Invariants.
//  1. While `arhivamod` is on, nothing writes to either table: new, edit, delete and import refuse.
//  2. A delete whose write fails says so and reverts the cursor's buffered changes.
//  3. The screen's own data toolbar is disabled while the edit form runs, while another form has the focus
//     and in the archive view; with the main menu present its command-bar mirror is skipped instead.
//  4. The screen sees every key before the focused control; a key of the key map runs its method, and the
//     control still receives the key afterwards unless the method has closed the screen.

namespace kelo {

class datacursor;
class Grid;

class matform : public zebform {
    Q_OBJECT
    Q_PROPERTY(QString ctable MEMBER ctable)
    Q_PROPERTY(QString ceditform MEMBER ceditform)
    Q_PROPERTY(QString cdefaultvalue MEMBER cdefaultvalue)
    Q_PROPERTY(bool addtoolbar MEMBER addtoolbar)
    Q_PROPERTY(QString cactivegridcontrol MEMBER cactivegridcontrol)
    Q_PROPERTY(bool dataenvironmentca MEMBER dataenvironmentca)
    Q_PROPERTY(kelo::Value lookuprefparam MEMBER lookuprefparam)
    Q_PROPERTY(bool arhivamod MEMBER arhivamod)
    Q_PROPERTY(QString expinpkey MEMBER expinpkey)
    Q_PROPERTY(QString expinpnewfilds MEMBER expinpnewfilds)
    Q_PROPERTY(QString expfildlist MEMBER expfildlist)
    Q_PROPERTY(kelo::Value datatoolbar MEMBER datatoolbar)

public:
    matform();

    /// The alias of the screen's cursor; a data cursor's for the permission check, export, import and
    /// archive.
    QString ctable;
    /// The edit form for new and changed rows; empty for none.
    QString ceditform;
    /// "field=expression;field=expression", applied to a new row from left to right.
    QString cdefaultvalue;
    bool addtoolbar = true;
    /// An expression for the main grid, relative to the screen.
    QString cactivegridcontrol = "thisform.grid1";
    /// The screen's data environment holds data cursors: a lookup filter goes into their condition.
    bool dataenvironmentca = false;
    Value lookuprefparam = "";
    bool arhivamod = false;
    QString expinpkey;
    QString expinpnewfilds;
    QString expfildlist;
    /// The screen's own data toolbar; false when it made none.
    Value datatoolbar = false;

    Q_INVOKABLE bool Init(const kelo::Value& LOOKUPOBJ, const kelo::Value& LOOKUPTABLE,
                          const kelo::Value& LOOKUPORDER, const kelo::Value& LOOKUPFILTER,
                          const kelo::Value& LOOKUPREFPARAM);
    void KeyPress(int code, int state) override;
    /// The window's activation is the screen's focus: it enables and disables the toolbar.
    void Activate() override;
    void Deactivate() override;
    void GotFocus() override;
    void LostFocus() override;
    kelo::Value Unload() override;
    /// Releases the screen's own toolbar, unless the application keeps it for the next screens.
    void Destroy() override;

    // Moving
    Q_INVOKABLE void prvi();
    Q_INVOKABLE void predhodni();
    Q_INVOKABLE void sljedeci();
    Q_INVOKABLE void zadnji();

    // Changing rows
    Q_INVOKABLE int novizap();
    Q_INVOKABLE int izmjena();
    Q_INVOKABLE int brisi(bool lforceda = false);
    Q_INVOKABLE void replacedefaultvalue();
    Q_INVOKABLE bool chkpristup();
    Q_INVOKABLE virtual void beforeappendblank() {}
    Q_INVOKABLE virtual void afterappendblank() {}

    // Finding
    using Form::filter;
    Q_INVOKABLE void filter();
    Q_INVOKABLE void trazi(const kelo::Value& oobjname = {});

    // Hand-offs
    Q_INVOKABLE int exportdata();
    Q_INVOKABLE int inportdata();
    Q_INVOKABLE void copytoclipboard(const kelo::Value& cpalias = {});
    Q_INVOKABLE void createreport() {}

    // The data environment and the archive
    Q_INVOKABLE kelo::Value requeryca(const QString& ccaname, const kelo::Value& lforcerefil = {},
                                      const kelo::Value& cobjname = {});
    Q_INVOKABLE QString vratica(const kelo::Value& ctablename);
    Q_INVOKABLE void getarhiva(const QString& carhsqlupit);
    Q_INVOKABLE void arhivauvid();

    Q_INVOKABLE void izlaz();

    /// The main grid that `cactivegridcontrol` names; null when it names nothing.
    Grid* mainGrid();
    /// The data cursor behind `ctable`; null when there is none.
    datacursor* dataCursor() const;
    /// Enables or disables every control of the screen's own data toolbar.
    void enableToolbar(bool enabled);

protected:
    // For the screens derived from this one, which change rows in their own way.
    /// Attaches the grid-enhancement member to the main grid; again after the grid was rebuilt.
    void attachGridEnhancement();
    void selectTable() const;
    void focusMainGrid();
    void setOptionsVisible(bool visible);

private:
    void makeToolbar();
    void applyLookupFilter(const Value& table, const QString& condition);
    void rebuildMainGrid();
    void runEditForm();
    void stampDeletion();
    void enterArchive(datacursor& data, const QString& condition);
    void leaveArchive(datacursor& data);
};

namespace matform_text {
/// The statement with every whole-word occurrence of `from` outside literals replaced by `to`, in upper case.
QString renameTable(const QString& statement, const QString& from, const QString& to);
} // namespace matform_text

} // namespace kelo
