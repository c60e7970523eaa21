#pragma once

#include "platform/core/decimal.h"

#include <QDate>
#include <QString>

// The VAT return of a period, on the screen's cursors `vpdv_zag` (the header) and `vpdv_sta` (the rows),
// from the invoice books `ura` (incoming) and `ira` (outgoing) and the ledger postings `prometna`. The
// amounts are filled only in the application TULO30; elsewhere the rows are made with zero amounts.

namespace kelo {

/// Appends and saves the 26 rows of a new return to the empty `vpdv_sta`, then fills their amounts from
/// the books of the header's period and computes the totals, leaving them in the buffer for the screen to
/// save. Leaves `vpdv_sta` selected on its first row; `cura`, `cira` and `csuplate` stay open.
void PDV_OBRAZAC();

/// Computes the total rows of `vpdv_sta` and returns to the row that was current.
void PDV_zbroji_sve();

/// The sum of a column over the rows of the selected cursor that meet a condition on their own fields (all
/// of them for an empty one); the current row stays current.
Decimal pdv_sum(const QString& nkolona, const QString& cuvijet);

/// The amount of a book's field for the return: the book cursor's (`cura` or `cira`) rows that meet the
/// condition, less its cash-basis ("R-2") invoices; for the incoming book, plus those of the invoices paid in
/// the period (`csuplate`), once per ledger account that pays them. 0 outside TULO30.
Decimal pdv_racunaj(const QString& cpdv_tabela, const QString& pdv_sfild, const QString& pdv_suvjet);

/// `csuplate`: every cash-basis incoming invoice with its payments in the period, one row per ledger
/// account that pays it, with the sum `izv_izuplate` and the last date `izv_duplate` of those payments.
void cur_plaURE(const QDate& ddat1, const QDate& ddat2);

/// Moves `vpdv_sta` to its first row whose number `id` is the given one, else to its first row.
void GOTOid(int nbrid);

} // namespace kelo
