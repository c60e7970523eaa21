#pragma once

#include "platform/core/decimal.h"

#include <QString>
#include <array>
#include <span>

// The VAT return form: its 26 rows with their captions, which of them come from the invoice books, and how
// the total rows add up. Nothing here reads a table.

namespace kelo::vat {

constexpr int rowCount = 26;
/// The marker `oznaka` of a total row once it is computed.
constexpr int totalMarker = 9;

struct FormRow {
    int number;
    QString caption; ///< lines joined by CR LF
    int marker;      ///< `oznaka` of the new row: 2 for rows 1 to 8, 1 for 23 to 26, else 0
};

/// The 26 rows in order.
std::span<const FormRow> formRows();

/// The amounts of a return's rows, by row number (index 0 unused).
struct Amounts {
    Decimal base; ///< `iznos1`
    Decimal tax;  ///< `iznos2`
};
using ReturnAmounts = std::array<Amounts, rowCount + 1>;

/// A total row and the columns that it sets.
struct TotalRow {
    int number;
    bool setsBase;
    bool setsTax;
};

/// The total rows in the order in which they are computed (a later one adds earlier ones up).
std::span<const TotalRow> totalRows();

/// Computes the total rows into the amounts, leaving every other row as it is. Row 15's base leaves row 23
/// out while its tax takes it in; rows 24 and 26 are both row 9's tax less row 15's: the previous period's
/// balance of row 25 is not added.
void addTotals(ReturnAmounts& amounts);

/// Which book a row comes from, with its field and the invoices that count.
enum class Invoices { All, Export, NotExport, NotImport };
struct BookAmount {
    int number;
    bool incoming; ///< `ura`, else `ira`
    QString baseField;
    QString taxField; ///< empty when the row has no tax from the books
    Invoices invoices;
};
/// The rows filled from the books, in the order in which they are filled.
std::span<const BookAmount> bookAmounts();

/// A cash-basis invoice (by the trimmed `vrsta`), counted when it is paid.
bool isCashBasis(const QString& kind);
/// The condition on a book row's own fields that picks the invoices; empty for all of them.
QString conditionOf(Invoices invoices);

} // namespace kelo::vat
