#include "procs/kelofunc/check_digits.h"

#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "procs/kelofunc/zero_padding.h"

namespace kelo {

int model11CheckDigit(QStringView elevenDigits) {
    int sum = 0;
    int weight = 12;
    for (const QChar character : elevenDigits.left(11))
        sum += (character.isDigit() ? character.digitValue() : 0) * weight--;
    const int remainder = sum % 11;
    return remainder <= 1 ? 0 : 11 - remainder;
}

std::optional<int> eanCheckDigit(QStringView digits) {
    int sum = 0;
    int weight = 3;
    for (auto character = digits.rbegin(); character != digits.rend(); ++character) {
        if (*character < u'0' || *character > u'9')
            return std::nullopt;
        sum += character->digitValue() * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

QString withModel11(const QString& text) {
    if (text.size() > 11)
        return {};
    const QString digits = text.size() == 11 ? text : zeroPadded(text, 11);
    return digits + QString::number(model11CheckDigit(digits));
}

KELO_PROCEDURE_AS("_Model11", withModel11);

} // namespace kelo
