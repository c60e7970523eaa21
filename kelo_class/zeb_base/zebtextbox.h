#pragma once

#include "kelo_class/zeb_base/theme.h"
#include "platform/ui/controls/text_box.h"

namespace kelo {

/// The entry box of every screen. F5 can open a lookup form, whose chosen row gives the value and, through
/// `storedvalues`, further controls their values; the seek checks the value against a table and colours it.
///
/// The lookup form is started modally with the box, `clookuptable`, `clookuporder`, the filter and the values
/// of `clookuprefparam`; it keeps the box as its `LOOKUPOBJ` and, when Enter closes it on a row, fills the
/// box's `returnarray` with a (field name, value) row per field. It may leave a command in `cdocmd`.
class zebtextbox : public TextBox {
    Q_OBJECT
    Q_PROPERTY(bool llookup MEMBER llookup)
    Q_PROPERTY(QString clookupform MEMBER clookupform)
    Q_PROPERTY(QString clookuptable MEMBER clookuptable)
    Q_PROPERTY(QString clookuporder MEMBER clookuporder)
    Q_PROPERTY(QString clookupfilter MEMBER clookupfilter)
    Q_PROPERTY(QString clookuprefparam MEMBER clookuprefparam)
    Q_PROPERTY(QString clookupreturnvalue MEMBER clookupreturnvalue)
    Q_PROPERTY(QString clookupdatabase MEMBER clookupdatabase)
    Q_PROPERTY(QString cdocmd MEMBER cdocmd)
    Q_PROPERTY(kelo::ArrayPtr returnarray MEMBER returnarray)
    Q_PROPERTY(QString storedvalues MEMBER storedvalues)
    Q_PROPERTY(bool seeklookup MEMBER seeklookup)
    Q_PROPERTY(QString seeklookupstring MEMBER seeklookupstring)
    Q_PROPERTY(bool iffoundtrue MEMBER iffoundtrue)
    Q_PROPERTY(int seekresult MEMBER seekresult)
    Q_PROPERTY(bool alertmessage MEMBER alertmessage)
    Q_PROPERTY(QString message0 MEMBER message0)
    Q_PROPERTY(QString message1 MEMBER message1)
    Q_PROPERTY(QString transformthisvalue MEMBER transformthisvalue)
    Q_PROPERTY(bool autorefresh READ autorefresh WRITE setAutorefresh)
    Q_PROPERTY(kelo::Value thisvalue MEMBER thisvalue)
    Q_PROPERTY(bool lsifranton MEMBER lsifranton)

public:
    zebtextbox();

    bool Init() override;
    void GotFocus() override;
    /// Runs `Init` again, so that the look follows the state.
    void setEnabled(bool enabled) override;
    /// Stores the current value of a property ("Value" by default) as a settings row.
    Q_INVOKABLE void saveprop(const kelo::Value& cproptype = {}, const kelo::Value& chkvalue = {});

    bool llookup = false;
    QString clookupform;
    /// Also the table of the seek.
    QString clookuptable;
    QString clookuporder;
    QString clookupfilter;
    /// Expressions separated by ",", whose values follow the filter as further arguments of the form.
    QString clookuprefparam;
    /// Upper-cased at its first use.
    QString clookupreturnvalue;
    /// Not used by the seek.
    QString clookupdatabase;
    /// Run after the lookup form has closed.
    QString cdocmd;
    /// (field name, value) rows of the chosen or found row; a logical first cell: nothing.
    ArrayPtr returnarray;
    /// "field=THIS.PARENT.target,…": where further fields of the row go. Upper-cased at its use.
    QString storedvalues;
    bool seeklookup = false;
    /// The seek's condition on `clookuptable`; "THIS." in it reads the box's properties.
    QString seeklookupstring;
    /// True: the value must exist in the table; false: it must not.
    bool iffoundtrue = true;
    int seekresult = 0;
    /// Validation refuses a value that is not as required, with a message.
    bool alertmessage = false;
    QString message0 = "Podatak koji ste upisali ne postoji !";
    QString message1 = "Podatak koji ste upisali već postoji !";
    /// Its value replaces the box's value at validation, before the seek.
    QString transformthisvalue;
    bool autorefresh() const { return autorefresh_; }
    /// Refreshes the box and seeks again, when it seeks.
    void setAutorefresh(bool on);
    /// The value before the lookup form opened.
    Value thisvalue;
    /// True while the lookup form is open.
    bool lsifranton = false;

    /// F5 opens the lookup form, unless the box is read-only.
    Q_INVOKABLE virtual void lookup();
    /// Looks the value up in `clookuptable` by `seeklookupstring`, when `seeklookup` is on.
    Q_INVOKABLE virtual void lookupseek();
    /// Copies fields of `returnarray` into the targets of `storedvalues`.
    Q_INVOKABLE virtual void addstoredvalues();
    bool Valid() override;
    bool handleKey(Key key) override;
    /// F5 is the lookup's, not the editor's, while there is one.
    bool usesKey(Key key) const override;

private:
    void seekAtCreation();
    Arguments lookupArguments();
    void showVerdict(bool asRequired);

    zeb_base::Recreation recreation_;
    bool autorefresh_ = false;
};

/// A text box, despite its name.
class zebeditboxq5 : public zebtextbox {
    Q_OBJECT

public:
    bool Init() override;
};

} // namespace kelo
