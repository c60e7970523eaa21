#pragma once

#include <QString>

namespace kelo {

/// The table that a change of the cursor under the alias goes to: the update table of the data cursor
/// behind it, else the alias itself.
QString changedTable(const QString& alias);

/// The table-permission check. The field TABLEPROP of the signed-in user's row, in the cursor KORISNIK, lists
/// the tables that the user may not change, separated by ";" and possibly split over lines. A listed table
/// (in any case, blanks around it ignored) gets the message "Korisnik nema dozvole mjenjati podatke u
/// tabeli  " with its name, and false. The applications KVL and TEMPRA allow everything, and so does a
/// session in which KORISNIK is not open: there is no user to refuse. Reading is never checked.
bool mayChangeTable(const QString& table);

} // namespace kelo
