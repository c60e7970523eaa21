#pragma once

#include "platform/core/value.h"

#include <QString>

namespace kelo {

/// What a save stamps in `tip_upd`: "U" while the row's `korisnik` is still empty (its first save), else "I".
QString saveKind(const Value& storedUser);

/// Stamps the current row of the selected cursor with who saved it, when, and whether it was its first save,
/// when that cursor has a character field `korisnik`. Nothing is saved; the caller saves the row.
void azurkorisnik();

} // namespace kelo
