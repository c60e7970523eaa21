#include "kelo_class/zeb_base/oz_nal.h"

#include "platform/expr/registration.h"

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

} // namespace kelo
