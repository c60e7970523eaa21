/*
 * Configures a lookup box for a two-character code through the properties of its base class, and
 * adds a check on leaving. The inherited validation comes first, then its seek result decides
 * whether the focus may go and the neighbouring controls are switched over.
 */
#include "kelo_class/zeb_base/oz_nal.h"

#include "platform/expr/registration.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/keys.h"
#include "procs/kelofunc/dialog.h"

namespace kelo {

KELO_CLASS(oz_nal);

oz_nal::oz_nal() {
    setControlSource("m.oz_nal");
    setFormat("!K");
    setInputMask("!!");
    setMaxLength(2);
    setReadOnly(false);
    llookup = true;
    clookupform = "d_oznal";
    clookuptable = "oznal";
    clookuporder = "oz_nal";
    clookupreturnvalue = "oz_nal";
    seeklookup = true;
    seeklookupstring = "this.value=oz_nal";
    storedvalues = "naziv_nal=THIS.PARENT.txtnaziv_nal,br_nal=THIS.PARENT.org_br_nal";
    setAutorefresh(true);
}

bool oz_nal::Valid() {
    // Must come before the test of `seekresult`, which is to reflect the code now in the box.
    zebtextbox::Valid();
    // The lookup form is about to give the code.
    if (lastKey() == keys::f5)
        return true;
    if (seekresult == 0) {
        dialog("Nalog sa tom oznakom ne postoji !", "Pazite !", {"OK"});
        return false;
    }
    sibling("txtbrnal").set("Enabled", false);
    sibling("txtdatknj").set("Enabled", true);
    sibling("txtnaziv_nal").set("Visible", true);
    Refresh();
    return true;
}

Object& oz_nal::sibling(const char* name) {
    // A box without an owner gets an empty value here and so ends in the error below.
    const Value found = owner() ? owner()->get(Name(name)) : Value();
    if (!found.isObject() || !found.object())
        throw Error(
            errors::unknownMember,
            QString("Uz okvir %1 nema kontrole %2.").arg(this->name().toUpper(), QString(name).toUpper()));
    return *found.object();
}

} // namespace kelo
