#include "platform/ui/controls/field_binding.h"

namespace kelo::ui {

Expression withAlias(const Expression& source) {
    return source;
}

BoundField boundField(const Expression&) {
    return {};
}

} // namespace kelo::ui
