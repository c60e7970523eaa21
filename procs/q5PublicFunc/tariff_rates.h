#pragma once

#include "platform/core/decimal.h"

#include <QString>

// Duty rates of the customs tariff `korvel!tar2002` and its annexes `korvel!kvo2002`. A section is the
// column of the tariff that holds the rates of one group of countries (its code followed by "_STOPA");
// `WTO_STOPA` holds the rate that applies to every country.

namespace kelo::tariffs {

/// The tariff's column that holds the rate for a section and a preference: `WTO_STOPA` for the preferences
/// that take it (2202 and 2204 within the quota), and when the section or the preference is empty. A
/// section code that is no plain name is an error.
QString rateColumn(const QString& section, const QString& preference, bool quota);

/// Whether a row of an annex covers the tariff number: its `tarbr` is a range "from do to", bounds
/// included and compared as texts padded with blanks, or else a prefix of the number ("" covers all).
bool annexRowFits(const QString& annexNumbers, const QString& tariffNumber);

} // namespace kelo::tariffs

namespace kelo {

/// The ad valorem duty rate of a tariff number under a section; 0 after a message when the number is empty
/// or not in the tariff. Leaves the six-line rate text in the caller's variable `car_stopa`.
Decimal carstopa(const QString& ccartar, const QString& ctar_sif, const QString& cprefren, bool lkvota);

/// The six-line rate text of a tariff number under a section; "" when its column is empty, "nema" when the
/// number is not in the tariff. The tariff row stays open under the alias `ccartar`. A section whose column
/// the tariff lacks is an error.
QString f_tardav(const QString& v_tarbr, const QString& v_sect, const QString& v_pref, bool v_kvot);

/// The six-line rate text of a stored rate for a tariff number; "" for an empty rate. "MFN" reads
/// `WTO_STOPA` of the tariff row open under `ccartar`.
QString f_tarstope(const QString& v_par1, const QString& v_tarbr, bool v_kvot);

/// The stored rate text of an annex for a tariff number (within the quota `kstopa`, else `stopa`) from the
/// first of its rows, in the order of their key, that covers the number; "" when none does. The rows stay
/// open under `ckvo2002`.
QString f_ugostopa(const QString& v_prilog, const QString& v_tarbr, bool v_kvot);

/// A six-line rate text with lines 1 to 4 multiplied by the coefficient.
QString f_setstope(const QString& v_stopa, const Decimal& v_koef);

} // namespace kelo
