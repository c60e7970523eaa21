#pragma once

#include "platform/core/value.h"

namespace kelo {

/// The fields of a document's header that its printed number is made of.
struct DocumentNumberFields {
    QDate date;        ///< `datdok`
    QString warehouse; ///< `sifrasklad`
    QString kind;      ///< `ozndok`
    QString number;    ///< `brojdok`
};

/// The template with, in this order and in this case, "#GG" replaced by the last digit of the year (one
/// digit, as the suite has always printed it), "#SIFRASKLAD" by the warehouse in 3 digits, "#OZNDOK" by the
/// kind in 2 and "#BROJDOK" by the number in 5, each padded with "0" on the left.
QString filledDocumentNumber(QString numberTemplate, const DocumentNumberFields& fields);

/// The template filled from the current row of the alias.
QString _BROJDOKSTRING(const QString& alias, const QString& numberTemplate);

} // namespace kelo
