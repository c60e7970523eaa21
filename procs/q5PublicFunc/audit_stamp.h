#pragma once

#include <QString>

namespace kelo {

/// Who saves a row: the signed-in user's code, else the workstation identity.
QString auditUser();

/// Stamps the current row of the selected cursor with who saved it, when, and whether it was its first save,
/// when that cursor has a character field `korisnik`. Nothing is saved; the caller saves the row.
void azurkorisnik();

} // namespace kelo
