/*
 * Builds a toolbar from a constant table, one button per row, and routes each click by method name
 * to a form or a form set. The constructor gives every click handler its own copy of the table
 * row, and the handler passes the two method names to `press`. `lthisformset` is read there, at
 * the click, so an owner may set it after construction.
 */
#include "kelo_class/aptool_v2/tbar.h"

#include "kelo_class/zeb_base/controls.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/form.h"

namespace kelo {
namespace {

struct ToolButton {
    const char* name;
    const char* tip;
    const char* picture;
    const char* formMethod;    ///< null: nothing
    const char* formSetMethod; ///< null: nothing
    bool shown;
};

// Rows become buttons in this order. The name "copy" also marks the place of the export button, so
// renaming it would leave `_outputcomand` out. With a null form set method, `copy` ends in `press`
// without a call when `lthisformset` is set.
constexpr ToolButton toolButtons[] = {
    {"newreport", "Novi format izvješataja  ", "report", "createreport", "createreport", false},
    {"prvi", "Prvi zapis (Ctrl+Home)", "first", "prvi", "prvi", true},
    {"nazad", "Predhodni zapis", "previous", "predhodni", "nazad", true},
    {"naprijed", "Slijedeći zapis", "next", "sljedeci", "naprijed", true},
    {"zadni", "Zadnji zapis (Ctrl+End)", "last", "zadnji", "zadnji", true},
    {"novi", "Novi zapis  (Ctrl+N)", "add", "novizap", "novizap", true},
    {"izmjena", "Izmjena  (Ctrl+I)", "edit", "izmjena", "izmjena", true},
    {"brisi", "Brisanje  (Ctrl+B)", "delete", "brisi", "brisi", true},
    {"trazi", "Filter po uvjetu (Ctrl+T)", "filter", "filter", "trazi", true},
    {"exportdata", "Izvoz podataka (Ctrl+Z)", "export", "exportdata", "exportdata", true},
    {"inportdata", "Uvoz podataka (Ctrl+U)", "import", "inportdata", "inportdata", true},
    {"copy", "Kopiraj u Clipboard (Ctrl+C)", "copy", "copytoclipboard", nullptr, true},
    {"izlaz", "Izlaz  (Esc)", "exit", "izlaz", "izlaz", true},
};

} // namespace

KELO_CLASS(tbar);

tbar::tbar() {
    setCaption("Zahvat");
    for (const ToolButton& tool : toolButtons) {
        auto& button = add<zebcommandbutton>(tool.name);
        button.setCaption("");
        button.setPictureFile(tool.picture);
        button.setToolTip(tool.tip);
        button.setVisible(tool.shown);
        button.after("Click", [this, tool] { press(tool.formMethod, tool.formSetMethod); });
        if (std::string_view(tool.name) == "copy")
            addExportButton();
    }
}

void tbar::addExportButton() {
    // The export button lives in the data-exchange library; it is reached by its name.
    constexpr auto exportButton = "_outputcomand";
    // Where no class of that name is registered, a plain button stands in, so the member
    // `_outputcomand` exists either way.
    const ObjectPtr button = session().registry.findClass(exportButton) ? constructObject(exportButton)
                                                                        : construct<zebcommandbutton>();
    addMember(exportButton, button);
    if (auto* control = dynamic_cast<Control*>(button.get()))
        control->setVisible(false);
}

bool tbar::Init() {
    Dock(0);
    return true;
}

void tbar::setButtonsEnabled(bool enabled) {
    // Hidden buttons and `_outputcomand` are switched as well; their visibility is not touched.
    for (const ObjectPtr& member : members()) {
        if (auto* button = dynamic_cast<Control*>(member.get()))
            button->setEnabled(enabled);
    }
}

void tbar::press(const char* formMethod, const char* formSetMethod) {
    Object* target = nullptr;
    const char* method = nullptr;
    if (lthisformset) {
        // Looked up anew at each press; a toolbar without an owner, or outside a form set, leaves
        // the target null and the click ends quietly below.
        target = owner() ? owner()->enclosing<FormSet>() : nullptr;
        method = formSetMethod;
    } else {
        target = activeForm();
        method = formMethod;
    }
    if (target && method && target->hasMethod(method))
        target->call(method);
}

} // namespace kelo
