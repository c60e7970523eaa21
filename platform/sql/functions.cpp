/*
 * Connects SQLite to the dialect's rules for comparing, adding and calling functions, through C
 * callbacks that `registerFunctions` attaches to one database connection. The comparisons try a
 * byte-wise path for plain ASCII first and decode to `QString` when other characters turn up. An
 * aggregate keeps a heap-allocated `Sum` between its steps, which the final callback takes over
 * and releases. Exceptions in `sumStep` and `callFunction` are stored on the connection and
 * reported to SQLite as a plain error, since they must not travel through its C code.
 */
#include "platform/sql/functions.h"

#include "platform/core/text.h"
#include "platform/expr/registry.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlite_values.h"

#include <cmath>

// kelo_eq, kelo_exact and kelo_like compare as the dialect does; kelo_sum and kelo_avg add numbers exactly;
// kelo_call runs a built-in function of expressions; the collation "kelo" orders texts by code page 1250.

namespace kelo::sql {
namespace {

// The view that is returned points into `holder`, so the holder must outlive it, and two texts
// used together need a holder each.
QStringView textOf(sqlite3_value* value, QString& holder) {
    holder = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                               sqlite3_value_bytes(value));
    return holder;
}

bool bothTexts(sqlite3_value** argv) {
    return sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT;
}

/// Whether two texts in UTF-8 are equal as far as `length` bytes reach, where both are plain ASCII.
std::optional<bool> asciiPrefixEqual(sqlite3_value** argv) {
    // Three answers are possible: "AB" and "ABC" give true, "AB" and "AC" give false, and a byte
    // from 0x80 up gives nothing, which leaves the pair to the comparison of decoded texts. An
    // empty text equals every plain ASCII text, since there is no byte to differ.
    const auto* a = sqlite3_value_text(argv[0]);
    const auto* b = sqlite3_value_text(argv[1]);
    const int aLength = sqlite3_value_bytes(argv[0]);
    const int bLength = sqlite3_value_bytes(argv[1]);
    const int length = std::min(aLength, bLength);
    for (int i = 0; i < length; ++i) {
        if (a[i] >= 0x80 || b[i] >= 0x80)
            return std::nullopt;
        // A difference found before any byte outside ASCII settles the answer, whatever follows
        // it.
        if (a[i] != b[i])
            return false;
    }
    // The tail of the longer text does not change a match, but it must be ASCII too for this path
    // to answer.
    for (int i = length; i < aLength; ++i)
        if (a[i] >= 0x80)
            return std::nullopt;
    for (int i = length; i < bLength; ++i)
        if (b[i] >= 0x80)
            return std::nullopt;
    return true;
}

// Reached when at least one argument is not a text. NULL on either side gives NULL, as in SQL. A
// text that reads as a number counts as one, so 12 and '12' are equal, while 12 and 'abc' give 0.
void compareOthers(sqlite3_context* context, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const bool numbers = sqlite3_value_numeric_type(argv[0]) != SQLITE_TEXT &&
                         sqlite3_value_numeric_type(argv[1]) != SQLITE_TEXT;
    sqlite3_result_int(context, numbers && sqlite3_value_double(argv[0]) == sqlite3_value_double(argv[1]));
}

/// The order of code page 1250 with blanks after the shorter text; plain ASCII is compared as it stands.
int collate(void*, int aLength, const void* a, int bLength, const void* b) {
    const auto* first = static_cast<const unsigned char*>(a);
    const auto* second = static_cast<const unsigned char*>(b);
    const int common = std::min(aLength, bLength);
    int i = 0;
    for (; i < common; ++i) {
        // One byte outside ASCII sends both texts, from their start, to `compareText`; the equal
        // part before it is not reused.
        if (first[i] >= 0x80 || second[i] >= 0x80)
            break;
        if (first[i] != second[i])
            return first[i] < second[i] ? -1 : 1;
    }
    // One text is used up, so the rest of the longer one is compared with blanks. "ab" and "ab  "
    // are equal, "ab" comes before "abc", and "ab" comes after "ab" with a tab, because a tab is
    // less than a blank. With equal lengths the loop does not run and the result is 0.
    if (i == common) {
        const auto* rest = aLength > bLength ? first : second;
        const int restLength = std::max(aLength, bLength);
        for (; i < restLength && rest[i] < 0x80; ++i)
            if (rest[i] != ' ')
                return (rest[i] < ' ') == (rest == first) ? -1 : 1;
        if (i == restLength)
            return 0;
    }
    return compareText(QString::fromUtf8(static_cast<const char*>(a), aLength),
                       QString::fromUtf8(static_cast<const char*>(b), bLength));
}

// Exact sums

struct Sum {
    Decimal total;
    // Counts the terms that were not NULL; it is the divisor of the average, and zero makes the
    // result NULL.
    qint64 count = 0;
};

/// The group's sum. SQLite's memory for it is not aligned for `Decimal`, so it holds a pointer.
Sum* sumOf(sqlite3_context* context, bool make) {
    // SQLite fills this memory with zeros when it first hands it out, so a null pointer in it
    // means that the group has no `Sum` yet. Asking for 0 bytes makes nothing and gives null when
    // no step has run.
    auto** slot = static_cast<Sum**>(sqlite3_aggregate_context(context, make ? sizeof(Sum*) : 0));
    if (!slot)
        return nullptr;
    if (!*slot && make)
        *slot = new Sum{};
    return *slot;
}

/// Takes the sum out of SQLite's memory, to be released by the caller.
std::unique_ptr<Sum> finalSum(sqlite3_context* context) {
    // SQLite frees its own memory but not the `Sum` that it points to, so ownership has to pass to
    // the caller here. The slot is set to null so that the pointer has one owner.
    auto** slot = static_cast<Sum**>(sqlite3_aggregate_context(context, 0));
    return std::unique_ptr<Sum>(slot ? std::exchange(*slot, nullptr) : nullptr);
}

/// The term as an exact number: a double is taken at the decimals of its column, of which it is the nearest.
Decimal termOf(sqlite3_value* value, int decimals) {
    if (sqlite3_value_type(value) == SQLITE_INTEGER)
        return Decimal(sqlite3_value_int64(value));
    if (sqlite3_value_type(value) == SQLITE_TEXT)
        return valueOf(value, tables::FieldType::Numeric).number();
    const double number = sqlite3_value_double(value);
    // The product can lie a little beside a whole number, so it is rounded: 19.99 with 2 decimals
    // becomes 1999 units and is added as exactly 19.99. From 2^52 on a double has no fraction left
    // to round, and such terms go through `fromDouble`.
    if (decimals >= 0 && decimals <= 15) {
        static constexpr double powersOfTen[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double scaled = number * powersOfTen[decimals];
        if (std::abs(scaled) < 0x1p52)
            return Decimal::fromUnits(static_cast<Decimal::Units>(std::llround(scaled)), decimals);
    }
    return Decimal::fromDouble(number);
}

// Serves both the sum and the average. A NULL term is skipped without being counted, so an average
// of 2, NULL and 4 divides by 2. The optional second argument gives the decimals of the column; -1
// stands for unknown and makes `termOf` convert a double without them.
void sumStep(sqlite3_context* context, int argc, sqlite3_value** argv) {
    Sum* sum = sumOf(context, true);
    if (!sum)
        return sqlite3_result_error_nomem(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const int decimals = argc > 1 ? sqlite3_value_int(argv[1]) : -1;
    try {
        sum->total += termOf(argv[0], decimals);
        ++sum->count;
    } catch (...) {
        connection().keepError(std::current_exception());
        sqlite3_result_error(context, "sum", -1);
    }
}

/// A double when it reads back exactly, else the digits.
void resultDecimal(sqlite3_context* context, const Decimal& number) {
    // Below 2^52 units and up to 15 decimals the number goes back as a number: 1250 units at scale
    // 2 become the double 12.5, and scale 0 stays an integer. A larger or finer result is returned
    // as text, so readers of these columns must accept both; `termOf` does.
    const Decimal::Units limit = Decimal::Units{1} << 52;
    if (number.units() < limit && number.units() > -limit && number.scale() <= 15) {
        if (number.scale() == 0)
            sqlite3_result_int64(context, static_cast<qint64>(number.units()));
        else
            sqlite3_result_double(context, number.toDouble());
        return;
    }
    const QByteArray digits = number.toString().toUtf8();
    // SQLite has to copy the digits, because the array ends with this call.
    sqlite3_result_text(context, digits.constData(), static_cast<int>(digits.size()), SQLITE_TRANSIENT);
}

// A group without rows has no `Sum`, and one with nothing but NULLs has a count of zero; both give
// NULL, not 0.
void sumFinal(sqlite3_context* context) {
    const std::unique_ptr<Sum> sum = finalSum(context);
    if (!sum || sum->count == 0)
        return sqlite3_result_null(context);
    resultDecimal(context, sum->total);
}

void averageFinal(sqlite3_context* context) {
    const std::unique_ptr<Sum> sum = finalSum(context);
    if (!sum || sum->count == 0)
        return sqlite3_result_null(context);
    // The count is at least 1 here. Rounding also sets the scale that `resultDecimal` looks at
    // when it chooses between a number and a text.
    resultDecimal(context, (sum->total / Decimal(sum->count)).rounded(Decimal::quotientScale / 2));
}

// Built-in functions of expressions

/// kelo_call(name, kinds, arguments...): `kinds` has a letter of a field type for each argument, or "?".
void callFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    try {
        // The function found is remembered with the name argument, so a constant name is looked up
        // once for many rows. SQLite may drop the remembered pointer at any time, hence the lookup
        // is repeated when it is null.
        auto* function = static_cast<const Procedure*>(sqlite3_get_auxdata(context, 0));
        if (!function) {
            const QString name =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
            function = findBuiltIn(Name(name), true);
            if (!function)
                throw Error(errors::notFound, QString("Funkcija %1 ne postoji.").arg(name));
            // No destructor is given because the pointer is borrowed: the built-in function must
            // outlive the statement.
            sqlite3_set_auxdata(context, 0, const_cast<Procedure*>(function), nullptr);
        }
        const auto* kinds = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
        Arguments arguments;
        for (int i = 2; i < argc; ++i) {
            // The first two arguments are the name and the kinds, so `argv[2]` goes with
            // `kinds[0]`. The text must have a letter for each further argument.
            const char letter = kinds[i - 2];
            arguments.push_back(valueOf(argv[i], tables::fieldTypeOf(letter)));
        }
        resultValue(context, (*function)(arguments));
    } catch (...) {
        connection().keepError(std::current_exception());
        sqlite3_result_error(context, "function", -1);
    }
}

} // namespace

void likeFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    QString text;
    QString pattern;
    // Other values than NULL are read as texts, so the number 12 matches '1%'. Blanks at the end
    // of the pattern are dropped as well as those of the text.
    sqlite3_result_int(context, matchesPattern(trimmedRight(textOf(argv[0], text)),
                                               trimmedRight(textOf(argv[1], pattern)), u'%', u'_'));
}

void prefixEqualFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (!bothTexts(argv))
        return compareOthers(context, argv);
    // This tests whether there is an answer, not what it is: a false one is returned here too.
    if (const auto ascii = asciiPrefixEqual(argv))
        return sqlite3_result_int(context, *ascii);
    QString a;
    QString b;
    const QStringView first = textOf(argv[0], a);
    const QStringView second = textOf(argv[1], b);
    // The longer text goes first, which makes the order of the arguments irrelevant. This equality
    // does not carry over: "AB" equals both "ABC" and "ABD", which differ from each other, so it
    // cannot serve as a collation.
    sqlite3_result_int(context, first.size() < second.size() ? equalsByPrefix(second, first)
                                                             : equalsByPrefix(first, second));
}

void exactEqualFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (!bothTexts(argv))
        return compareOthers(context, argv);
    QString a;
    QString b;
    sqlite3_result_int(context, equalsExactly(textOf(argv[0], a), textOf(argv[1], b)));
}

void registerFunctions(sqlite3* database) {
    // The deterministic flag lets SQLite evaluate a call with constant arguments once and use the
    // functions in indexes.
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation(database, "kelo", SQLITE_UTF8, nullptr, collate);
    sqlite3_create_function(database, "kelo_eq", 2, pure, nullptr, prefixEqualFunction, nullptr, nullptr);
    sqlite3_create_function(database, "kelo_exact", 2, pure, nullptr, exactEqualFunction, nullptr, nullptr);
    sqlite3_create_function(database, "kelo_like", 2, pure, nullptr, likeFunction, nullptr, nullptr);
    // The second form takes the decimals of the column after the term.
    for (const int argc : {1, 2}) {
        sqlite3_create_function(database, "kelo_sum", argc, pure, nullptr, nullptr, sumStep, sumFinal);
        sqlite3_create_function(database, "kelo_avg", argc, pure, nullptr, nullptr, sumStep, averageFinal);
    }
    // Takes any number of arguments, and without the deterministic flag SQLite does not assume
    // that equal arguments give equal results.
    sqlite3_create_function(database, "kelo_call", -1, SQLITE_UTF8, nullptr, callFunction, nullptr, nullptr);
}

} // namespace kelo::sql
