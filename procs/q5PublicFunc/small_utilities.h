#pragma once

#include "platform/core/value.h"

// Small procedures that the suite's programs call by name.

namespace kelo {

/// The row-marking colour of a code 0 to 9 as red + 256 × green + 65536 × blue; false for any other code.
Value boje_grupa(const Value& nparametar);

/// The SQL text with the shop's table names in KAFIRO working as a shop; otherwise unchanged.
QString TIPKASETR(const QString& csqlupit);

/// The handler of a numeric overflow in a stock recomputation: the article's cost is zeroed and reported
/// once per article, which `barkod_` remembers. Other errors are passed over.
void greska(int error_, QString& barkod_);
/// The same report without changes, naming the table and the record.
void greska1(int error_, const QString& imetablice_, int brojzapisa_);

/// Closes every work area but the suite's own cursors of the company, user and copied lines, and selects
/// `sektor`.
void zatvori();

/// Ends the running program.
[[noreturn]] void izlaz();

} // namespace kelo
