/*
 * Two free functions serve the master screens: one turns a key event into a call by name on the
 * screen, the other fills the caller's array when the screen unloads. Neither keeps state of its
 * own. The second reads the last key and the selected work area, so both must still stand as the
 * user left them when it runs.
 */
#include "kelo_class/matform/master_keys.h"

#include "platform/core/array.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/object.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/keys.h"

namespace kelo {

bool runMasterKey(Object& target, int code, int state) {
    static constexpr struct {
        const char* key;
        const char* method;
    } map[] = {{"Esc", "izlaz"},         {"Ctrl+N", "novizap"},    {"Ctrl+I", "izmjena"},
               {"Ctrl+B", "brisi"},      {"Ctrl+Home", "prvi"},    {"Ctrl+End", "zadnji"},
               {"Ctrl+Z", "exportdata"}, {"Ctrl+U", "inportdata"}, {"Ctrl+T", "trazi"}};
    const Key key{code, state};
    for (const auto& entry : map)
        if (key.is(entry.key)) {
            // The screen sees the key first; the focused control still receives it afterwards, unless the
            // method has closed the screen.
            target.call(entry.method);
            return true;
        }
    return false;
}

void returnCurrentRow(const Value& caller) {
    if (!caller.isObject() || lastKey() != keys::enter)
        return;
    const cursors::CursorPtr rows = cursors::cursorOf();
    Value returned = caller.object()->get("returnarray");
    if (!rows || !returned.isArray())
        return;
    Array& array = *returned.array();
    const int count = rows->fieldCount();
    // One row per field and two columns, upper-case name and value. Array positions count from 1
    // and fields from 0, so field 0 lands in row 1.
    array.resize(count, 2);
    for (int field = 0; field < count; ++field) {
        array.at(field + 1, 1) = rows->layout().field(field).name.toUpper();
        array.at(field + 1, 2) = rows->value(field);
    }
}

} // namespace kelo
