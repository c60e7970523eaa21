/*
 * Turns an array value into a list of texts, with false elements as empty texts, and a list into
 * an array.
 */
#include "platform/expr/conversion.h"

#include "platform/core/array.h"

namespace kelo::detail {

QStringList textsOf(const Value& array) {
    QStringList texts;
    for (const Value& element : *array.array())
        texts.append(element.isFalse() ? QString() : element.text());
    return texts;
}

Value arrayOf(const QStringList& texts) {
    return Array::of({texts.begin(), texts.end()});
}

} // namespace kelo::detail
