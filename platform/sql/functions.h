#pragma once

#include <sqlite3.h>

// The functions that translated statements call, beside those of SQLite.

namespace kelo::sql {

/// kelo_eq(a, b): texts equal as far as the shorter reaches; other values as SQLite compares them.
void prefixEqualFunction(sqlite3_context* context, int argc, sqlite3_value** argv);
/// kelo_like(text, pattern): LIKE with % and _, case counting and trailing blanks not.
void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv);
/// kelo_exact(a, b): texts equal but for trailing blanks.
void exactEqualFunction(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace kelo::sql
