#include "procs/kelofunc/document_numbers.h"

#include "platform/core/format.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "procs/kelofunc/zero_padding.h"

namespace kelo {
namespace {

Value fieldOf(const QString& alias, const char* field) {
    FieldSource* fields = session().fields;
    std::optional<Value> value = fields ? fields->readField(alias, field) : std::nullopt;
    if (!value)
        throw Error(errors::unknownVariable, QString("Polje %1.%2 ne postoji.").arg(alias, field));
    return *value;
}

QString textOf(const Value& value) {
    return value.isNull() ? QString() : displayText(value, settings());
}

} // namespace

QString filledDocumentNumber(QString numberTemplate, const DocumentNumberFields& fields) {
    const int year = fields.date.isValid() ? fields.date.year() : 0;
    return numberTemplate.replace("#GG", QString::number(year % 10))
        .replace("#SIFRASKLAD", zeroPadded(fields.warehouse, 3))
        .replace("#OZNDOK", zeroPadded(fields.kind, 2))
        .replace("#BROJDOK", zeroPadded(fields.number, 5));
}

QString _BROJDOKSTRING(const QString& alias, const QString& numberTemplate) {
    const Value date = fieldOf(alias, "datdok");
    return filledDocumentNumber(numberTemplate,
                                {.date = date.isDate() || date.isDateTime() ? date.date() : QDate(),
                                 .warehouse = textOf(fieldOf(alias, "sifrasklad")),
                                 .kind = textOf(fieldOf(alias, "ozndok")),
                                 .number = textOf(fieldOf(alias, "brojdok"))});
}

KELO_PROCEDURE(_BROJDOKSTRING);

} // namespace kelo
