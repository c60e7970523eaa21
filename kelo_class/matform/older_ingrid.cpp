#include "kelo_class/matform/older_ingrid.h"

#include "kelo_class/zeb_base/zebgrid.h"
#include "platform/expr/registration.h"
#include "platform/ui/grid/column.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/keys.h"
#include "platform/ui/look.h"

namespace kelo::older {
namespace {

constexpr int percent = 37;
const QColor searchingColour(0, 0, 255);

} // namespace

bool ingrid::Init() {
    kelo::ingrid::ingrid::Init();
    AddProperty("lsqlsearch", true);
    return true;
}

void ingrid::KeyPress(int code, int state) {
    if (!lingridactive)
        return;
    if (code == percent) {
        // As any key outside the search keys: it ends the typing and keeps its usual effect.
        if (lsearchpreview) {
            giveCaptionBack();
            csearchstring.clear();
        }
    } else {
        const QString before = csearchstring;
        kelo::ingrid::ingrid::KeyPress(code, state);
        colourHeader();
        if (inSqlMode() && csearchstring.size() > before.size())
            openSearchPopup();
        return;
    }
    colourHeader();
}

void ingrid::colourHeader() {
    if (Column* own = column(); own && own->header())
        own->header()->setForeColor(csearchstring.isEmpty() ? -1 : colorNumber(searchingColour));
}

void ingrid::openSearchPopup() {
    zebgrid* own = grid();
    if (!own)
        return;
    const ObjectPtr popup = constructObject("inputsearch");
    popup->member("inputsearchexp")->set("Value", csearchstring);
    if (!popup->initialize({asValue(), own->asValue()}))
        return;
    popup->call("Show");
    // The Enter that confirms the popup ends the search as an Enter in the cell does.
    if (lastKey() == keys::enter) {
        endEnterSearch();
        colourHeader();
    }
}

KELO_CLASS_AS(ingridClass, ingrid);

} // namespace kelo::older
