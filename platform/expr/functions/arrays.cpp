#include "platform/core/array.h"
#include "platform/expr/operators.h"
#include "platform/expr/registration.h"

#include <QRegularExpression>

namespace kelo {
namespace {

/// `dimension` 1 counts the rows and 2 the columns.
int length(const ArrayPtr& array, std::optional<int> dimension) {
    return dimension == 1 ? array->rows() : dimension == 2 ? array->columns() : array->size();
}

/// The number of the first element that equals the value; 0 when none does.
int scan(const ArrayPtr& array, const Value& wanted) {
    const auto found = std::ranges::find_if(*array, [&](const Value& element) {
        return element.type() == wanted.type() && holds(applyOperator(Operator::Equal, element, wanted));
    });
    return found == array->end() ? 0 : static_cast<int>(found - array->begin()) + 1;
}

int lines(Value& array, const QString& text) {
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    QStringList parts = text.split(lineEnd);
    if (parts.back().isEmpty())
        parts.removeLast();
    array = toValue(parts);
    return static_cast<int>(parts.size());
}

} // namespace

/// The number of elements of an array, or of its rows or columns.
KELO_BUILT_IN("ALEN", length);
/// The place, from 1, of the first element that equals the value and has its type, or 0.
KELO_BUILT_IN("ASCAN", scan);
/// Fills an array with the lines of a text and returns their number.
KELO_BUILT_IN("ALINES", lines);

} // namespace kelo
