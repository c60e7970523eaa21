/*
 * Turns run-time values into what the ODBC driver needs for each marker. The statement's parameter
 * names are first resolved to values, bare markers taking the given ones in turn; each value is
 * then laid out in a buffer of its own and bound by address. Binding also gathers the texts to
 * blot out of messages and the list of SQL types.
 */
#include "platform/remote/parameters.h"

#include "platform/expr/expression.h"

namespace kelo::remote {
namespace {

template <typename T>
QByteArray bytesOf(const T& value) {
    // Copies the raw memory of the value, so T has to be a plain type laid out as the driver reads
    // it.
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

SQL_DATE_STRUCT dateStruct(QDate date) {
    return {static_cast<SQLSMALLINT>(date.year()), static_cast<SQLUSMALLINT>(date.month()),
            static_cast<SQLUSMALLINT>(date.day())};
}

SQL_TIMESTAMP_STRUCT timestampStruct(const DateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    // The last member counts billionths of a second: 250 ms becomes 250,000,000.
    return {static_cast<SQLSMALLINT>(date.year()),
            static_cast<SQLUSMALLINT>(date.month()),
            static_cast<SQLUSMALLINT>(date.day()),
            static_cast<SQLUSMALLINT>(time.hour()),
            static_cast<SQLUSMALLINT>(time.minute()),
            static_cast<SQLUSMALLINT>(time.second()),
            static_cast<SQLUINTEGER>(time.msec()) * 1'000'000};
}

} // namespace

void ParameterBuffers::bind(const Handle& statement, int position, const Value& value) {
    Buffer& buffer = buffers_.emplace_back();
    // A null without a type of its own goes out with these defaults, as a VARCHAR of size 1.
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLULEN size = 1;
    SQLSMALLINT decimals = 0;
    switch (value.type()) {
    case Value::Type::Null:
    case Value::Type::Logical:
        if (value.isNull()) {
            buffer.indicator = SQL_NULL_DATA;
        } else {
            cType = SQL_C_BIT;
            sqlType = SQL_BIT;
            buffer.bytes = bytesOf<unsigned char>(value.logical() ? 1 : 0);
        }
        break;
    case Value::Type::Number:
    case Value::Type::Currency: {
        const Decimal& number = value.number();
        // A whole number goes as one whatever its scale: a statement prepared for an integer column refuses
        // "5.00".
        if (number.isWhole() && number.abs() <= Decimal(2'147'483'647)) {
            cType = SQL_C_SLONG;
            sqlType = SQL_INTEGER;
            buffer.bytes = bytesOf<SQLINTEGER>(number.toInt());
        } else {
            // Fractions, and whole numbers too big for 32 bits such as 2147483648, travel as text.
            // The size counts the point and sign too, so it is never below the number of digits:
            // the text 12.50 gives 5.
            buffer.bytes = number.toString().toLatin1();
            sqlType = SQL_NUMERIC;
            decimals = static_cast<SQLSMALLINT>(std::max(0, number.scale()));
            size = std::max<SQLULEN>(buffer.bytes.size(), decimals + 1);
        }
        secrets_ << number.toString();
        break;
    }
    case Value::Type::Text:
        buffer.bytes = toWire(value.text());
        size = std::max<SQLULEN>(buffer.bytes.size(), 1);
        // The limit is measured in code page 1250 bytes; a text that grows past 4000 also changes
        // the type list.
        sqlType = buffer.bytes.size() > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR;
        secrets_ << value.text();
        break;
    case Value::Type::Date:
        cType = SQL_C_TYPE_DATE;
        sqlType = SQL_TYPE_DATE;
        size = 10;
        // An empty date goes as null but keeps the date type, so the type list stays the same.
        if (value.date().isValid()) {
            buffer.bytes = bytesOf(dateStruct(value.date()));
            secrets_ << value.date().toString(Qt::ISODate);
        } else
            buffer.indicator = SQL_NULL_DATA;
        break;
    case Value::Type::DateTime:
        cType = SQL_C_TYPE_TIMESTAMP;
        sqlType = SQL_TYPE_TIMESTAMP;
        size = 23;
        decimals = 3;
        if (!value.dateTime().isEmpty()) {
            buffer.bytes = bytesOf(timestampStruct(value.dateTime()));
            // The server prints a moment with a blank between the date and the time.
            const QString date = value.dateTime().date().toString(Qt::ISODate);
            secrets_ << date + ' ' + value.dateTime().time().toString("HH:mm:ss") << date;
        } else
            buffer.indicator = SQL_NULL_DATA;
        break;
    case Value::Type::Array:
    case Value::Type::Object:
        throw Error(errors::typeMismatch, QString("Parametar %1 ne može biti niz ni objekt.").arg(position));
    }
    // The length is taken before the filler byte is added, so an empty text is sent with length 0,
    // not 1, and stays distinct from null.
    if (buffer.indicator != SQL_NULL_DATA) {
        buffer.indicator = buffer.bytes.size();
        if (buffer.bytes.isEmpty())
            buffer.bytes = QByteArray(1, '\0'); // an empty text still needs a place
    }
    // The blank keeps neighbours apart: types 1 and 12 would otherwise read the same as 11 and 2.
    types_ += QByteArray::number(sqlType) + ' ';
    // The buffer's bytes stay where they are until the deque goes.
    check(SQLBindParameter(statement.get(), static_cast<SQLUSMALLINT>(position), SQL_PARAM_INPUT, cType,
                           sqlType, size, decimals,
                           buffer.indicator == SQL_NULL_DATA ? nullptr : buffer.bytes.data(),
                           buffer.bytes.size(), &buffer.indicator),
          statement, QString("Vezanje parametra %1").arg(position), secrets_);
}

Arguments parameterValues(const QStringList& names, const Arguments& bound) {
    Arguments values;
    values.reserve(names.size());
    // Advances only on bare markers: for the names "", "id", "" the first and third take bound[0]
    // and bound[1], while id is evaluated.
    size_t nextBound = 0;
    for (const QString& name : names) {
        if (name.isEmpty()) {
            if (nextBound >= bound.size())
                throw Error(errors::badArgument, "Naredba ima više oznaka ? nego vrijednosti.");
            values.push_back(bound[nextBound++]);
        } else {
            values.push_back(Expression(name).evaluate());
        }
    }
    return values;
}

} // namespace kelo::remote
