/*
 * Translates between Value and SQLite's storage in both directions. bindValue() feeds a
 * statement's parameters and resultValue() the result of an SQL function, with the same encoding,
 * so a change to one must be made in the other. valueOf() reverses it, and columnValue() applies
 * that to a column of the current row. SQLite does not keep the kind: a stored 0 may be a number,
 * a false or an empty date, so the reader has to name the kind that was written.
 */
#include "platform/sql/sqlite_values.h"

#include "platform/core/date_time.h"

namespace kelo::sql {
namespace {

using tables::FieldType;

constexpr qint64 dayLength = 24 * 60 * 60 * 1000;

/// A date-time goes to SQLite as the milliseconds since the start of Julian day 0, 0 for the empty one.
qint64 millisecondsOf(const DateTime& moment) {
    return DateTime().millisecondsTo(moment);
}

// Not DateTime().addMilliseconds(): moving the empty value leaves it empty.
DateTime dateTimeOf(qint64 milliseconds) {
    const QDate day = dateOfJulianDay(milliseconds / dayLength);
    // Zero stands for the empty value; a negative count or a day without a valid date is read as
    // empty too.
    if (milliseconds <= 0 || !day.isValid())
        return {};
    // The quotient is the day and the remainder the time: 216000000 is day 2 and 43200000 ms,
    // noon. The remainder stays below 86400000, so it fits an int.
    return DateTime(day, QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds % dayLength)));
}

// Integers are taken exactly, and text is parsed as a decimal, with 0 for text that is no number.
Value number(sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_INTEGER)
        return Decimal(sqlite3_value_int64(value));
    if (sqlite3_value_type(value) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return Decimal::parse(QString::fromUtf8(text)).value_or(Decimal());
    }
    return Decimal::fromDouble(sqlite3_value_double(value));
}

QString text(sqlite3_value* value) {
    // The text must be fetched before its length, because fetching may convert the value and so
    // change the number of bytes.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(value));
}

// With no kind to go by, a date or a logical comes back as the plain number that SQLite holds.
Value untyped(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return number(value);
    case SQLITE_NULL: return Value::null();
    default: return text(value);
    }
}

} // namespace

qint64 dayNumber(QDate date) {
    return date.isValid() ? date.toJulianDay() : 0;
}

void bindValue(sqlite3_stmt* statement, int position, const Value& value) {
    switch (value.type()) {
    case Value::Type::Null: sqlite3_bind_null(statement, position); return;
    case Value::Type::Logical: sqlite3_bind_int(statement, position, value.logical() ? 1 : 0); return;
    case Value::Type::Number:
    case Value::Type::Currency:
        // Whole numbers below 2^62 travel as integers and stay exact, well inside the range of
        // qint64; 2.5 or anything larger goes as a double.
        if (value.number().isWhole() && value.number().abs() < Decimal(qint64{1} << 62))
            sqlite3_bind_int64(statement, position, value.number().toInt64());
        else
            sqlite3_bind_double(statement, position, value.number().toDouble());
        return;
    case Value::Type::Date: sqlite3_bind_int64(statement, position, dayNumber(value.date())); return;
    case Value::Type::DateTime:
        sqlite3_bind_int64(statement, position, millisecondsOf(value.dateTime()));
        return;
    case Value::Type::Text: {
        const QByteArray utf8 = value.text().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; `utf8` is gone before the statement
        // runs.
        sqlite3_bind_text(statement, position, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
        return;
    }
    default: throw Error(errors::typeMismatch, "Vrijednost ove vrste ne može u SQL naredbu.");
    }
}

void resultValue(sqlite3_context* context, const Value& value) {
    switch (value.type()) {
    case Value::Type::Null: sqlite3_result_null(context); return;
    case Value::Type::Logical: sqlite3_result_int(context, value.logical() ? 1 : 0); return;
    case Value::Type::Number:
    case Value::Type::Currency:
        if (value.number().isWhole() && value.number().abs() < Decimal(qint64{1} << 62))
            sqlite3_result_int64(context, value.number().toInt64());
        else
            sqlite3_result_double(context, value.number().toDouble());
        return;
    case Value::Type::Date: sqlite3_result_int64(context, dayNumber(value.date())); return;
    case Value::Type::DateTime: sqlite3_result_int64(context, millisecondsOf(value.dateTime())); return;
    case Value::Type::Text: {
        const QByteArray utf8 = value.text().toUtf8();
        sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    // Reported through the context, not thrown as in bindValue(), since an exception must not pass
    // through SQLite's C code.
    default: sqlite3_result_error(context, "a value of this kind cannot be an SQL value", -1);
    }
}

Value valueOf(sqlite3_value* value, Kind kind) {
    // Must come before the kinds: read as an integer, a null gives 0 and would turn into an empty
    // date or a false.
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return Value::null();
    if (!kind)
        return untyped(value);
    switch (*kind) {
    case FieldType::Character:
    case FieldType::Varying:
    case FieldType::Memo:
    case FieldType::General:
        // A number in a text column stays a number instead of being turned into text.
        return sqlite3_value_type(value) == SQLITE_TEXT ? Value(text(value)) : untyped(value);
    // Four decimals also remove what a double adds: 1.23456 becomes 1.2346.
    case FieldType::Currency: return Value::currency(number(value).number().rounded(4));
    case FieldType::Date: {
        const qint64 day = sqlite3_value_int64(value);
        // Day 0 is a valid date to Qt, so the empty date has to be told apart first.
        return day == 0 ? Value(QDate()) : Value(QDate::fromJulianDay(day));
    }
    case FieldType::DateTime: return dateTimeOf(sqlite3_value_int64(value));
    case FieldType::Logical: return sqlite3_value_int64(value) != 0;
    default: return number(value);
    }
}

Value columnValue(sqlite3_stmt* statement, int column, Kind kind) {
    return valueOf(sqlite3_column_value(statement, column), kind);
}

} // namespace kelo::sql
