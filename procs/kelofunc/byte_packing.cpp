#include "procs/kelofunc/byte_packing.h"

#include "platform/core/code_page.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"

namespace kelo {
namespace {

int checkedCount(int count) {
    if (count < 0)
        throw Error(errors::badArgument, "Broj bajtova ne može biti negativan.");
    return count;
}

} // namespace

Decimal StringToInteger(const QString& bytes, std::optional<int> count) {
    const QByteArray packed = to1250(bytes).left(checkedCount(count.value_or(int(bytes.size()))));
    Decimal number;
    for (qsizetype place = packed.size() - 1; place >= 0; --place)
        number = number * 256 + uchar(packed[place]);
    return number;
}

QString IntegerToString(const Decimal& number, std::optional<int> count) {
    const qint64 whole = number.truncated().toInt64();
    if (whole < -(qint64(1) << 31) || whole >= (qint64(1) << 32))
        throw Error(errors::badArgument, "Broj ne stane u 32 bita.");
    const quint32 bits = static_cast<quint32>(whole);
    const int length = checkedCount(count.value_or(4));
    checkTextLength(length);
    QByteArray packed(length, '\0');
    for (int place = 0; place < std::min(length, 4); ++place)
        packed[place] = static_cast<char>((bits >> (8 * place)) & 0xFF);
    return from1250(packed);
}

KELO_PROCEDURE(StringToInteger);
/// A whole number as `count` bytes (4 when not given), lowest byte first.
KELO_PROCEDURE(IntegerToString);

} // namespace kelo
