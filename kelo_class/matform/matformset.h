#pragma once

#include "kelo_class/zeb_base/zebform.h"

// The older form set of the master screens: a list form with its grid, a hidden edit form and the data
// toolbar, created and released together. The toolbar and the list form's keys call the set's methods, which
// act on the selected cursor. Browsing, the list form is enabled and the edit form hidden; `novizap` and
// `izmjena` switch to editing (list form and toolbar disabled, edit form shown, `append` true) and `snimi`
// and `odustajem` switch back. The edit form's save is the screens' one save-or-revert step, so after it the
// cursor holds no buffered change.
//
// Opened as a lookup, the set hands the current row back to its caller when it is closed by Enter. The
// first move in the list after it opens, and the first after an Enter search, only clear `MATFORM.prekid`;
// a later one by Enter closes the set on the row that Enter leaves. Enter in the list's last cell, where it
// moves nothing, counts as a move.

namespace kelo {

class addform;
class sgrid;

class matformset : public FormSet {
    Q_OBJECT
    Q_PROPERTY(QString expinpdata MEMBER expinpdata)
    Q_PROPERTY(QString expinpkey MEMBER expinpkey)
    Q_PROPERTY(QString expinpnewfilds MEMBER expinpnewfilds)
    Q_PROPERTY(bool append MEMBER append)

public:
    matformset();

    /// The alias and the key expression handed to the export and import forms.
    QString expinpdata;
    QString expinpkey;
    QString expinpnewfilds;
    /// True while the edit form is shown.
    bool append = false;

    Q_INVOKABLE bool Init(const kelo::Value& LOOKUPOBJ = {}, const kelo::Value& LOOKUPTABLE = {},
                          const kelo::Value& LOOKUPORDER = {}, const kelo::Value& LOOKUPFILTER = {},
                          const kelo::Value& LOOKUPREFPARAM = {});
    kelo::Value Unload() override;

    Q_INVOKABLE void prvi();
    Q_INVOKABLE void zadnji();
    Q_INVOKABLE void nazad();
    Q_INVOKABLE void naprijed();
    Q_INVOKABLE void novizap();
    Q_INVOKABLE void izmjena();
    Q_INVOKABLE void snimi();
    Q_INVOKABLE void odustajem();
    Q_INVOKABLE void brisi();
    Q_INVOKABLE void trazi();
    Q_INVOKABLE void exportdata();
    Q_INVOKABLE void inportdata();
    Q_INVOKABLE void izlaz();

    Form& listForm() const { return *list_; }
    /// The edit form; derived sets place their field controls on it.
    addform& editForm() const { return *edit_; }
    sgrid& listGrid() const { return *grid_; }

protected:
    struct Unbuilt {};
    /// For a set with forms of its own, which it hands over with `takeRoles`.
    explicit matformset(Unbuilt) {}
    /// The list form with its grid, the edit form, and the bars that wait while the edit form is up.
    void takeRoles(Form& list, addform& edit, sgrid& grid, std::vector<Control*> bars);
    /// The list form and the bars, enabled for browsing or disabled for editing.
    void browse(bool enabled);
    /// The list form of a set: its keys go to the set, and coming back to it shows the rows as they are.
    static Form& addListForm(matformset& set, const QString& name, const QString& caption);
    /// The edit form of a set, hidden until a row is added or edited.
    static addform& addEditForm(matformset& set, const QString& name);

private:
    void listGridMoved();
    void edit(bool appendRow);
    void enableBars(bool enabled);
    bool canExchange() const;

    Form* list_ = nullptr;
    addform* edit_ = nullptr;
    sgrid* grid_ = nullptr;
    std::vector<Control*> bars_;
};

} // namespace kelo
