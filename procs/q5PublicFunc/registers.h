#pragma once

#include "platform/core/value.h"

// The document-number register, the payment-order identifiers and scanned article codes.

namespace kelo {
namespace registers {

/// The fields of a register row that its key text is made of, as the application keys it.
struct RegisterKey {
    QString warehouse;           ///< `sifrasklad`, 3 characters
    QString kind;                ///< `ozndok`, 2
    std::optional<QString> year; ///< `godina_obr`, 4; not part of the key in every application
};

/// The key text split as the application keys its register: warehouse, document type and business year in
/// MERKA, LUVA and KAFIRO, warehouse and document type in BOLKA. Any other application is an error.
RegisterKey registerKeyOf(const QString& application, const QString& keyText);

/// The number after the one stored in `brojdok`, right-aligned in 5 characters; past 99999 an error.
QString nextDocumentNumber(const QString& stored);

/// The payment-order identifier after the highest one stored, 10 digits with leading zeros.
QString nextPaymentOrderId(const Value& highest);

} // namespace registers

/// The last number of the register row of the key; with "N" the next one, which is saved before any other
/// workstation can take it. 5 blanks when the register has no such row.
QString RGETLASTDOK(const QString& ckey, const QString& ctype, const Value& cregtable);

/// The next free payment-order identifier of `virmani`.
QString GETVIRMANIID();

/// The article code of a scanned code: an alternative code stands for its article.
QString KNTOC(const QString& kod_izraz);

} // namespace kelo
