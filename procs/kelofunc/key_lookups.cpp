#include "procs/kelofunc/key_lookups.h"

#include "platform/core/array.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/message_box.h"
#include "procs/kelofunc/data_access.h"

namespace kelo {
namespace {

using cursors::WorkAreas;

/// A temporary result that is closed, with the earlier work area selected again, at the end of the scope.
class TemporaryResult {
public:
    TemporaryResult() : kept_(WorkAreas::current().selected()), alias_(uniqueName()) {}
    ~TemporaryResult() {
        if (WorkAreas::current().find(Name(alias_)))
            WorkAreas::current().close(Name(alias_));
    }
    TemporaryResult(const TemporaryResult&) = delete;
    TemporaryResult& operator=(const TemporaryResult&) = delete;

    const QString& alias() const { return alias_; }
    cursors::CursorPtr rows() const { return WorkAreas::current().get(Name(alias_)); }

private:
    cursors::SelectedArea kept_;
    QString alias_;
};

bool isNumeric(tables::FieldType type) {
    using tables::FieldType;
    return type == FieldType::Numeric || type == FieldType::Float || type == FieldType::Integer ||
           type == FieldType::Double || type == FieldType::Currency;
}

/// The sum right-aligned in the width, with its decimals when it has any; asterisks when it is too wide.
QString rightAligned(const Decimal& sum, int width) {
    const QString text = sum.toString();
    return text.size() > width ? QString(width, u'*') : text.rightJustified(width, u' ');
}

} // namespace

Value getmaxval(const QString& field, const QString& table, const Value&, const Value& increment,
                const Value& condition) {
    const Decimal step = increment.numberOrZero();
    QString statement = "SELECT MAX(" + field + ") as " + field + " FROM " + table;
    if (condition.isText() && !trimmed(condition.text()).isEmpty())
        statement += " where " + condition.text();
    const TemporaryResult result;
    const int count = crecursor(statement, result.alias(), false);
    const cursors::CursorPtr rows = result.rows();
    const tables::Field& column = rows->layout().field(0);
    rows->goTop();
    const Value largest = count > 0 ? rows->value(0) : Value::null();
    if (isNumeric(column.type)) {
        if (count == 0)
            return step;
        return largest.isNull() ? Value::null() : Value(largest.number() + step);
    }
    Decimal base;
    if (largest.isText())
        base = Decimal::parseLeading(trimmed(largest.text()));
    return rightAligned(base + step, column.width);
}

Value SQLSEEK(Arguments& arguments) {
    if (arguments.size() < 3) {
        messageBox("Pogrešan poziv funkcije !", {.icon = BoxIcon::Stop});
        return false;
    }
    const QString expression = arguments[1].isText() ? arguments[1].text() : QString();
    const QString table = arguments[2].isText() ? arguments[2].text() : QString();
    QString order = expression;
    order.replace(u'+', u',');
    const Private sought("_sqlseekvalue", arguments[0]);
    const TemporaryResult result;
    const int count = crecursor("SELECT TOP 1 * FROM " + table + " WHERE " + expression +
                                    " = ?_sqlseekvalue ORDER BY " + order,
                                result.alias(), false);
    if (arguments.size() < 4)
        return count > 0;
    const cursors::CursorPtr rows = result.rows();
    rows->goTop();
    ArrayPtr fields = Array::make(rows->fieldCount(), 2);
    for (int field = 0; field < rows->fieldCount(); ++field) {
        const tables::Field& column = rows->layout().field(field);
        fields->at(field + 1, 1) = upper(column.name);
        fields->at(field + 1, 2) = count > 0 ? rows->value(field) : Value::emptyOf(column.valueType());
    }
    arguments[3] = fields;
    return fields;
}

Value MYASCAN2(ArrayPtr& rows, const QString& key, const Value& searchColumn, const Value& valueColumn) {
    if (!rows)
        return false;
    const int search = searchColumn.isNumber() ? searchColumn.toInt() : 1;
    const int value = valueColumn.isNumber() ? valueColumn.toInt() : 2;
    const QString sought = upper(key);
    std::optional<int> exact;
    std::optional<int> leading;
    for (int row = 1; row <= rows->rows(); ++row) {
        const Value& text = rows->at(row, search);
        if (!text.isText())
            continue;
        if (equalsExactly(upper(text.text()), sought))
            exact = row;
        else if (equalsByPrefix(sought, upper(text.text())))
            leading = row;
    }
    if (const std::optional<int> found = exact ? exact : leading)
        return rows->at(*found, value);
    return false;
}

KELO_PROCEDURE(getmaxval);
KELO_PROCEDURE(SQLSEEK);
KELO_PROCEDURE(MYASCAN2);

} // namespace kelo
