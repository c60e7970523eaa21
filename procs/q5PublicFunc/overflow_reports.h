#pragma once

#include <QString>

namespace kelo {

/// The handler of a numeric overflow in a stock recomputation: the article's cost is zeroed and reported
/// once per article, which `barkod_` remembers. Other errors are passed over.
void greska(int error_, QString& barkod_);
/// The same report without changes, naming the table and the record.
void greska1(int error_, const QString& imetablice_, int brojzapisa_);

} // namespace kelo
