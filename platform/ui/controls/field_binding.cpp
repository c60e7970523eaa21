#include "platform/ui/controls/field_binding.h"

#include "platform/cursors/work_areas.h"

namespace kelo::ui {

Expression withAlias(const Expression& source) {
    if (source.root().kind != Node::Kind::Identifier)
        return source;
    const Cursor* selected = workAreas().selected();
    const bool isField = selected && selected->hasField(source.root().name);
    return isField ? Expression(selected->alias() + u'.' + source.text()) : source;
}

BoundField boundField(const Expression& source) {
    if (source.isNull() || source.root().kind != Node::Kind::Member)
        return {};
    const Node& owner = source.root().operands[0];
    const Cursor* cursor = owner.kind == Node::Kind::Identifier ? findCursor(owner.name) : nullptr;
    if (!cursor || !cursor->hasField(source.root().name))
        return {};
    const Field& field = cursor->field(source.root().name);
    const bool isLimited = field.type == tables::FieldType::Character || field.type == tables::FieldType::Varying;
    return {field.valueType(), isLimited ? field.width : 0};
}

} // namespace kelo::ui
