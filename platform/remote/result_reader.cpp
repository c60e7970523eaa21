/*
 * Turns the result set of an ODBC statement into records of an in-memory table. `describeColumns`
 * reports the result's columns, and `readRows` uses a table layout whose fields match them by
 * position. `readRows` picks a C type per field, binds an array per column, then fetches blocks
 * and builds each record from the blank one. A cell goes through `writeDirectly` when its bytes
 * already suit the record, otherwise through a `Value` made by `valueOf`. Long values are not
 * bound: `longValue` pulls them in pieces after the fetch. Driver failures surface through
 * `check`.
 */
#include "platform/remote/result_reader.h"

#include "platform/core/code_page.h"

#include <QtEndian>

namespace kelo::remote {
namespace {

using tables::Field;
using tables::FieldType;

/// A column bound to an array with a cell per row of the block; a long one is read with SQLGetData.
struct BoundColumn {
    SQLSMALLINT cType = SQL_C_CHAR;
    // Bytes per row, including the terminator for text; 0 for a long column, which gets no array.
    SQLLEN cellSize = 0;
    bool isLong = false;
    std::vector<char> cells;
    // Per row, the length the driver reports for the cell, or SQL_NULL_DATA.
    std::vector<SQLLEN> indicators;
};

// Room for 63 characters of number text and the terminator.
constexpr SQLLEN numberCell = 64;

// The C type chosen here also decides which branch of `valueOf` and `writeDirectly` handles the
// cell, so the three must change together.
BoundColumn bindingFor(const Field& field) {
    switch (field.type) {
    case FieldType::Character:
    // One byte more than the field for the terminator: a field of width 10 gets cells of 11 bytes.
    case FieldType::Varying: return {SQL_C_CHAR, field.width + 1};
    case FieldType::Integer: return {SQL_C_SLONG, sizeof(SQLINTEGER)};
    case FieldType::Double: return {SQL_C_DOUBLE, sizeof(double)};
    case FieldType::Numeric:
    case FieldType::Float:
    // Exact numbers are fetched as text, so their decimal digits do not pass through a binary
    // double.
    case FieldType::Currency: return {SQL_C_CHAR, numberCell};
    case FieldType::Date: return {SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT)};
    case FieldType::DateTime: return {SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT)};
    case FieldType::Logical: return {SQL_C_BIT, 1};
    case FieldType::Memo:
    case FieldType::General:
        return {static_cast<SQLSMALLINT>(field.binary ? SQL_C_BINARY : SQL_C_CHAR), 0, true};
    }
    return {SQL_C_CHAR, numberCell};
}

// Copies the value out because a cell inside a char array need not be aligned for `T`.
template <typename T>
T cellAs(const char* cell) {
    T value;
    std::memcpy(&value, cell, sizeof value);
    return value;
}

QDate dateOf(const SQL_DATE_STRUCT& date) {
    return QDate(date.year, date.month, date.day);
}

// The indicator must not be SQL_NULL_DATA; `readRows` handles nulls before calling this.
Value valueOf(const Field& field, const BoundColumn& column, const char* cell, SQLLEN indicator) {
    switch (column.cType) {
    case SQL_C_SLONG: return cellAs<SQLINTEGER>(cell);
    case SQL_C_DOUBLE: return Decimal::fromDouble(cellAs<double>(cell));
    case SQL_C_BIT: return cell[0] != 0;
    case SQL_C_TYPE_DATE: return dateOf(cellAs<SQL_DATE_STRUCT>(cell));
    case SQL_C_TYPE_TIMESTAMP: {
        const auto stamp = cellAs<SQL_TIMESTAMP_STRUCT>(cell);
        // ODBC gives the fraction in billionths of a second and QTime takes thousandths:
        // 123,000,000 becomes 123, and anything finer is dropped.
        return DateTime(
            QDate(stamp.year, stamp.month, stamp.day),
            QTime(stamp.hour, stamp.minute, stamp.second, static_cast<int>(stamp.fraction / 1'000'000)));
    }
    default: break;
    }
    // For text that did not fit, the indicator may hold the full length rather than what was
    // stored: 14 reported for a cell of 11 bytes still reads only 10.
    const qsizetype length = std::min<qsizetype>(indicator, column.cellSize - 1);
    const QByteArrayView bytes(cell, length);
    if (field.valueType() == Value::Type::Number || field.valueType() == Value::Type::Currency) {
        const std::optional<Decimal> number = Decimal::parse(QString::fromLatin1(bytes));
        if (!number)
            throw Error(errors::odbc, QString("Stupac %1 nije broj.").arg(field.name));
        return field.type == FieldType::Currency ? Value::currency(*number) : Value(*number);
    }
    return fromWire(bytes);
}

/// Writes the cell's bytes straight into the record where they already have the stored form: a character
/// field's text in code page 1250, a number's digits with the field's decimals, a whole number, a date.
/// False leaves the record as it was, for the general way through a `Value`.
bool writeDirectly(const tables::RecordLayout& layout, int index, const BoundColumn& column, const char* cell,
                   SQLLEN indicator, char* record) {
    const Field& field = layout.field(index);
    char* bytes = record + layout.offset(index);
    switch (field.type) {
    case FieldType::Character: {
        // Raw bytes are copied only when the table uses the very code page object that
        // `CodePage::standard()` returns; other tables and binary fields take the way through a
        // `Value`.
        if (column.cType != SQL_C_CHAR || &layout.codePage() != &CodePage::standard() || field.binary)
            return false;
        const qsizetype length = std::min<qsizetype>({indicator, column.cellSize - 1, field.width});
        std::memcpy(bytes, cell, length); // the blank record holds the padding
        return true;
    }
    case FieldType::Numeric:
    case FieldType::Float: {
        const qsizetype length = std::min<qsizetype>(indicator, column.cellSize - 1);
        // Text wider than the field is left to the general way, as cutting it would change the
        // number.
        if (length <= 0 || length > field.width)
            return false;
        const char* const end = cell + length;
        // Skips a leading minus, so that the loop below meets only digits and at most one point.
        const char* at = cell + (*cell == '-');
        const char* point = nullptr;
        bool nonZero = false;
        for (const char* digit = at; digit != end; ++digit) {
            if (*digit == '.' && !point)
                point = digit;
            else if (*digit < '0' || *digit > '9')
                return false;
            else
                nonZero = nonZero || *digit != '0';
        }
        const qsizetype decimals = point ? end - point - 1 : 0;
        // Accepts only text already in stored form. With two decimals, "-12.50" passes, while
        // "12.5" (wrong number of decimals), ".50" (no digit before the point) and "-0.00" (a
        // signed zero) go the general way.
        if (at == end || point == at || decimals != field.decimals || (point && decimals == 0) ||
            (at != cell && !nonZero))
            return false;
        // Numbers are right-aligned: "-12.50" in a field of width 8 is stored with two blanks in
        // front.
        std::memset(bytes, ' ', field.width - length);
        std::memcpy(bytes + field.width - length, cell, length);
        return true;
    }
    case FieldType::Integer: {
        if (column.cType != SQL_C_SLONG)
            return false;
        // The record holds whole numbers as four bytes, lowest first, whatever the byte order of
        // the machine.
        qToLittleEndian(cellAs<qint32>(cell), bytes);
        return true;
    }
    case FieldType::Date: {
        const auto date = cellAs<SQL_DATE_STRUCT>(cell);
        // The year limits keep each place below a single digit; a date outside the limits is left
        // to `valueOf`.
        if (column.cType != SQL_C_TYPE_DATE || date.year < 1 || date.year > 9999 || date.month < 1 ||
            date.month > 12 || date.day < 1 || date.day > 31)
            return false;
        // 7 March 2024 becomes the eight characters 20240307.
        const int digits[] = {date.year / 1000, date.year / 100 % 10, date.year / 10 % 10, date.year % 10,
                              date.month / 10,  date.month % 10,      date.day / 10,       date.day % 10};
        for (int place = 0; place < 8; ++place)
            bytes[place] = static_cast<char>('0' + digits[place]);
        return true;
    }
    default: return false;
    }
}

/// The whole of a long value of the row on which the statement stands.
Value longValue(const Handle& statement, int column, const Field& field, SQLSMALLINT cType) {
    QByteArray bytes;
    char piece[16'384];
    // Each SQLGetData call continues where the previous one stopped. A text of 40,000 bytes
    // arrives as 16,383, 16,383 and 7,234, since every text piece gives up one byte to its
    // terminator.
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN returned = SQLGetData(statement.get(), static_cast<SQLUSMALLINT>(column), cType,
                                              piece, sizeof piece, &indicator);
        if (returned == SQL_NO_DATA)
            break;
        check(returned, statement, "Čitanje stupca " + field.name);
        if (indicator == SQL_NULL_DATA)
            return Value::null();
        const qsizetype terminator = cType == SQL_C_CHAR ? 1 : 0;
        // While more remains, the indicator holds the length still to come or SQL_NO_TOTAL, not
        // the size of this piece, so the piece counts as full.
        const qsizetype length = indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof piece) - terminator
                                     ? qsizetype(sizeof piece) - terminator
                                     : indicator;
        bytes.append(piece, length);
        // SQL_SUCCESS marks the last piece; a cut one returns SQL_SUCCESS_WITH_INFO and the loop
        // goes on.
        if (returned == SQL_SUCCESS)
            break;
    }
    return fromWire(bytes); // binary values travel as texts of code page 1250 too
}

} // namespace

std::vector<ColumnDescription> describeColumns(const Handle& statement) {
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(statement.get(), &count), statement, "Opis rezultata");
    std::vector<ColumnDescription> columns;
    for (SQLUSMALLINT column = 1; column <= count; ++column) {
        SQLCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        ColumnDescription description;
        SQLSMALLINT nullable = 0;
        check(SQLDescribeCol(statement.get(), column, name, sizeof name, &nameLength, &description.sqlType,
                             &description.size, &description.decimals, &nullable),
              statement, "Opis stupca");
        // The driver reports the full length of the name even when it cut it to fit, hence the cap
        // at 255, the buffer less its terminator.
        description.name = fromWire({reinterpret_cast<const char*>(name), std::min<int>(nameLength, 255)});
        columns.push_back(description);
    }
    return columns;
}

void readRows(const Handle& statement, tables::Table& table, const ReadOptions& options) {
    const tables::RecordLayout& layout = table.layout();
    const int count = layout.fieldCount();
    bool hasLong = false;
    std::vector<BoundColumn> columns;
    for (int index = 0; index < count; ++index) {
        columns.push_back(bindingFor(layout.field(index)));
        hasLong = hasLong || columns.back().isLong;
    }
    // SQLGetData on a block of several rows needs support from the driver. Without it, a single
    // long column brings the block down to one row, even when 500 were asked for.
    const int blockRows = hasLong && !options.longValuesInBlocks ? 1 : std::max(1, options.blockRows);

    // The driver writes this count and the statuses during every fetch, so both must stay in place
    // until the loop ends.
    SQLULEN fetched = 0;
    std::vector<SQLUSMALLINT> statuses(blockRows);
    check(SQLSetStmtAttr(statement.get(), SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN), 0),
          statement, "Postavljanje dohvata");
    check(SQLSetStmtAttr(statement.get(), SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(SQLULEN(blockRows)), 0),
          statement, "Postavljanje dohvata");
    check(SQLSetStmtAttr(statement.get(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), statement,
          "Postavljanje dohvata");
    check(SQLSetStmtAttr(statement.get(), SQL_ATTR_ROW_STATUS_PTR, statuses.data(), 0), statement,
          "Postavljanje dohvata");
    for (int index = 0; index < count; ++index) {
        BoundColumn& column = columns[index];
        if (column.isLong)
            continue;
        // Sized before binding, because the driver keeps the addresses; resizing later would leave
        // it writing into freed memory. Width 10 and 500 rows take 5,500 bytes.
        column.cells.resize(static_cast<size_t>(column.cellSize) * blockRows);
        column.indicators.resize(blockRows);
        check(SQLBindCol(statement.get(), static_cast<SQLUSMALLINT>(index + 1), column.cType,
                         column.cells.data(), column.cellSize, column.indicators.data()),
              statement, "Vezanje stupca " + layout.field(index).name);
    }

    const QByteArray& blank = layout.blankRecord();
    QByteArray record(blank.size(), Qt::Uninitialized);
    for (;;) {
        const SQLRETURN returned = SQLFetchScroll(statement.get(), SQL_FETCH_NEXT, 0);
        if (returned == SQL_NO_DATA)
            break;
        check(returned, statement, "Dohvat redaka");
        // The last block may be short, so the count comes from `fetched` and not from `blockRows`.
        for (SQLULEN row = 0; row < fetched; ++row) {
            if (statuses[row] == SQL_ROW_ERROR || statuses[row] == SQL_ROW_NOROW)
                continue;
            // Starting from the blank record also clears the previous row's data, and
            // `writeDirectly` relies on its padding for short texts.
            std::memcpy(record.data(), blank.constData(), blank.size()); // no allocation per row
            for (int index = 0; index < count; ++index) {
                const Field& field = layout.field(index);
                const BoundColumn& column = columns[index];
                Value value;
                if (column.isLong) {
                    // SQLGetData reads from the row the cursor stands on, and SQLSetPos counts
                    // rows from 1. In a block of one row the fetch has already put it there.
                    if (blockRows > 1)
                        check(SQLSetPos(statement.get(), static_cast<SQLSETPOSIROW>(row + 1), SQL_POSITION,
                                        SQL_LOCK_NO_CHANGE),
                              statement, "Postavljanje na redak");
                    value = longValue(statement, index + 1, field, column.cType);
                } else {
                    const SQLLEN indicator = column.indicators[row];
                    // Cells lie end to end: with 11 bytes each, row 3 starts at byte 33.
                    const char* cell = column.cells.data() + row * column.cellSize;
                    if (indicator != SQL_NULL_DATA &&
                        writeDirectly(layout, index, column, cell, indicator, record.data()))
                        continue;
                    value =
                        indicator == SQL_NULL_DATA ? Value::null() : valueOf(field, column, cell, indicator);
                }
                layout.write(record.data(), index, value, &table);
            }
            table.appendRecord(record.constData());
        }
    }
    // The bound arrays belong to this call, so the statement has to let go of them before they are
    // freed.
    SQLFreeStmt(statement.get(), SQL_UNBIND);
}

} // namespace kelo::remote
