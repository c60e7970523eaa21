#include "platform/ui/controls/field_binding.h"

#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"

namespace kelo::ui {
namespace {

using cursors::WorkAreas;

struct NamedField {
    cursors::CursorPtr cursor;
    int field = -1;
};

/// The open cursor and field that the source names, if it names one.
NamedField namedField(const Expression& source) {
    if (source.isNull() || !Session::exists())
        return {};
    const Node& root = source.root();
    cursors::CursorPtr cursor;
    if (root.kind == Node::Kind::Identifier)
        cursor = WorkAreas::current().cursorIn(WorkAreas::current().selected());
    else if (root.kind == Node::Kind::Member && root.operands[0].kind == Node::Kind::Identifier)
        cursor = WorkAreas::current().find(root.operands[0].name);
    if (!cursor || cursor->findField(root.name) < 0)
        return {};
    return {cursor, cursor->findField(root.name)};
}

} // namespace

Expression withAlias(const Expression& source) {
    const NamedField named = namedField(source);
    if (!named.cursor || source.root().kind != Node::Kind::Identifier)
        return source;
    return Expression(named.cursor->alias().key() + "." + source.root().name.key());
}

BoundField boundField(const Expression& source) {
    const NamedField named = namedField(source);
    if (!named.cursor)
        return {};
    const tables::Field& field = named.cursor->layout().field(named.field);
    const bool hasWidth = field.type == tables::FieldType::Character ||
                          field.type == tables::FieldType::Varying ||
                          field.type == tables::FieldType::Numeric || field.type == tables::FieldType::Float;
    const bool isNumeric = field.type == tables::FieldType::Numeric || field.type == tables::FieldType::Float;
    return {field.valueType(), hasWidth ? field.width : 0, isNumeric ? field.decimals : -1};
}

} // namespace kelo::ui
