#include "platform/cursors/export/workbook.h"

#include "platform/core/code_page.h"
#include "platform/cursors/export/compound_file.h"
#include "platform/cursors/export/little_endian.h"

// The records are those of the Excel 5.0 format: the workbook's globals (code page, fonts, number formats,
// cell formats, styles and the sheet's place), then the sheet (its size, its cells, its window). Strings
// are bytes of the code page that the globals name, with a length before them.

namespace kelo::cursors {
namespace {

using tables::Field;
using tables::FieldType;

constexpr int sheetRows = 16384;
constexpr int sheetColumns = 256;
constexpr int longestCellText = 255;
constexpr int longestSheetName = 31;

namespace record {
constexpr quint16 endOfFile = 0x000A;
constexpr quint16 codePage = 0x0042;
constexpr quint16 window1 = 0x003D;
constexpr quint16 font = 0x0031;
constexpr quint16 format = 0x041E;
constexpr quint16 cellFormat = 0x00E0;
constexpr quint16 style = 0x0293;
constexpr quint16 sheet = 0x0085;
constexpr quint16 dimensions = 0x0200;
constexpr quint16 number = 0x0203;
constexpr quint16 label = 0x0204;
constexpr quint16 logical = 0x0205;
constexpr quint16 window2 = 0x023E;
constexpr quint16 beginning = 0x0809;
} // namespace record

// Cell formats (XF records): 15 style formats and the default cell format come first, as the format
// requires; ours follow.
constexpr quint16 styleFormats = 15;
constexpr quint16 generalCell = 15;
constexpr quint16 dateCell = 16;
constexpr quint16 dateTimeCell = 17;
constexpr quint16 firstNumberCell = 18; ///< then one per count of decimals, from none to `mostDecimals`
constexpr int mostDecimals = 18;

// Number formats of our own begin where the built-in ones end.
constexpr quint16 dateFormat = 164;
constexpr quint16 dateTimeFormat = 165;
constexpr quint16 firstDecimalsFormat = 166; ///< one decimal; then one per further decimal
constexpr quint16 wholeNumberFormat = 1;     ///< built in: "0"

void add(QByteArray& stream, quint16 type, const QByteArray& data = {}) {
    appendLittle(stream, type);
    appendLittle(stream, static_cast<quint16>(data.size()));
    stream.append(data);
}

QByteArray shortString(const QString& text) {
    QByteArray bytes = CodePage::standard().encode(text.left(255));
    return bytes.prepend(static_cast<char>(bytes.size()));
}

QByteArray beginning(quint16 kind) {
    QByteArray data;
    appendLittle<quint16>(data, 0x0500); // version 5
    appendLittle(data, kind);
    appendLittle<quint16>(data, 2412); // the build and its year: those of Excel 5.0
    appendLittle<quint16>(data, 1993);
    return data;
}

QByteArray font() {
    QByteArray data;
    appendLittle<quint16>(data, 200);    // 10 points, in twentieths
    appendLittle<quint16>(data, 0);      // plain
    appendLittle<quint16>(data, 0x7FFF); // the window's text colour
    appendLittle<quint16>(data, 400);    // normal weight
    appendLittle<quint16>(data, 0);      // no super- or subscript
    data.append(4, '\0');                // underline, family, character set (per code page), reserved
    data[12] = static_cast<char>(238);   // the Central European character set
    return data + shortString("Arial");
}

QByteArray numberFormat(quint16 index, const QString& pattern) {
    QByteArray data;
    appendLittle(data, index);
    return data + shortString(pattern);
}

/// `style`: a style format (all of whose attributes the cells take over), else a cell format of style 0
/// that sets its own number format.
QByteArray cellFormat(quint16 numberFormatIndex, bool style, bool ownNumberFormat = false) {
    QByteArray data;
    appendLittle<quint16>(data, 0); // font
    appendLittle(data, numberFormatIndex);
    appendLittle<quint16>(data, style ? 0xFFF5 : 0x0001); // locked; style, with no parent, or cell of style 0
    data.append('\x20');                                  // aligned at the bottom
    data.append(ownNumberFormat ? '\x04' : '\0');         // which attributes the cell sets itself
    appendLittle<quint32>(data, 0x000020C0);              // pattern: the system's colours, none drawn
    appendLittle<quint32>(data, 0);                       // no borders
    return data;
}

QByteArray globals(quint32 sheetPosition, const QString& sheetName) {
    QByteArray stream;
    add(stream, record::beginning, beginning(0x0005));
    QByteArray data;
    appendLittle<quint16>(data, 1250);
    add(stream, record::codePage, data);
    data.clear();
    // place, size, visible tabs and scroll bars, the first sheet active and shown, one selected
    for (const int value : {0, 0, 0x3A98, 0x2328, 0x0038, 0, 0, 1, 0x0258})
        appendLittle(data, static_cast<quint16>(value));
    add(stream, record::window1, data);
    for (int each = 0; each < 4; ++each) // the fourth is numbered 5: font 4 does not exist
        add(stream, record::font, font());
    add(stream, record::format, numberFormat(dateFormat, "dd.mm.yyyy"));
    add(stream, record::format, numberFormat(dateTimeFormat, "dd.mm.yyyy hh:mm:ss"));
    for (int decimals = 1; decimals <= mostDecimals; ++decimals)
        add(stream, record::format,
            numberFormat(firstDecimalsFormat + decimals - 1, "0." + QString(decimals, u'0')));
    for (quint16 each = 0; each < styleFormats; ++each)
        add(stream, record::cellFormat, cellFormat(0, true));
    add(stream, record::cellFormat, cellFormat(0, false));
    add(stream, record::cellFormat, cellFormat(dateFormat, false, true));
    add(stream, record::cellFormat, cellFormat(dateTimeFormat, false, true));
    add(stream, record::cellFormat, cellFormat(wholeNumberFormat, false, true));
    for (int decimals = 1; decimals <= mostDecimals; ++decimals)
        add(stream, record::cellFormat, cellFormat(firstDecimalsFormat + decimals - 1, false, true));
    data.clear();
    appendLittle<quint16>(data, 0x8000); // built-in style "Normal" on format 0
    data.append('\0');
    data.append('\xFF');
    add(stream, record::style, data);
    data.clear();
    appendLittle(data, sheetPosition);
    appendLittle<quint16>(data, 0); // a visible worksheet
    add(stream, record::sheet, data + shortString(sheetName));
    add(stream, record::endOfFile);
    return stream;
}

QByteArray cellStart(int row, int column, quint16 format) {
    QByteArray data;
    appendLittle(data, static_cast<quint16>(row));
    appendLittle(data, static_cast<quint16>(column));
    appendLittle(data, format);
    return data;
}

void addText(QByteArray& sheet, int row, int column, const QString& text) {
    const QByteArray bytes = CodePage::standard().encode(text.left(longestCellText));
    QByteArray data = cellStart(row, column, generalCell);
    appendLittle(data, static_cast<quint16>(bytes.size()));
    add(sheet, record::label, data + bytes);
}

void addNumber(QByteArray& sheet, int row, int column, quint16 format, double number) {
    QByteArray data = cellStart(row, column, format);
    appendLittle(data, number);
    add(sheet, record::number, data);
}

/// The serial day number of the sheets' 1900 calendar, which counts a 29 February 1900 that never was.
std::optional<double> serialDay(QDate date) {
    if (!date.isValid() || date.year() < 1900)
        return std::nullopt;
    const qint64 days = QDate(1899, 12, 31).daysTo(date);
    return static_cast<double>(date < QDate(1900, 3, 1) ? days : days + 1);
}

int decimalsOf(const Field& field) {
    switch (field.type) {
    case FieldType::Integer: return 0;
    case FieldType::Currency: return 4;
    default: return std::min(field.decimals, mostDecimals);
    }
}

void addCell(QByteArray& sheet, int row, int column, const Field& field, const Value& value) {
    if (value.isNull())
        return;
    switch (value.type()) {
    case Value::Type::Number:
    case Value::Type::Currency:
        addNumber(sheet, row, column, firstNumberCell + decimalsOf(field), value.number().toDouble());
        return;
    case Value::Type::Date:
        if (const std::optional<double> day = serialDay(value.date()))
            addNumber(sheet, row, column, dateCell, *day);
        else if (value.date().isValid())
            addText(sheet, row, column, value.date().toString("dd.MM.yyyy"));
        return;
    case Value::Type::DateTime: {
        const DateTime moment = value.dateTime();
        if (const std::optional<double> day = moment.isEmpty() ? std::nullopt : serialDay(moment.date()))
            addNumber(sheet, row, column, dateTimeCell,
                      *day + moment.time().msecsSinceStartOfDay() / 86'400'000.0);
        else if (!moment.isEmpty())
            addText(sheet, row, column,
                    moment.date().toString("dd.MM.yyyy ") + moment.time().toString("HH:mm:ss"));
        return;
    }
    case Value::Type::Logical: {
        QByteArray data = cellStart(row, column, generalCell);
        data.append(value.logical() ? '\1' : '\0');
        data.append('\0'); // a logical, not an error code
        add(sheet, record::logical, data);
        return;
    }
    default: addText(sheet, row, column, value.text());
    }
}

[[noreturn]] void failTooLarge(const QString& what, int most) {
    throw Error(errors::writeFailed,
                QString("Radni list prima najviše %1 %2; izvoz nije napravljen.").arg(most).arg(what));
}

QByteArray sheetOf(Cursor& cursor, int& rows) {
    const int columns = cursor.fieldCount();
    if (columns > sheetColumns)
        failTooLarge("stupaca", sheetColumns);
    QByteArray cells;
    for (int column = 0; column < columns; ++column)
        addText(cells, 0, column, cursor.layout().field(column).name);
    int row = 1;
    for (cursor.goTop(); !cursor.isPastLast(); cursor.skip(), ++row) {
        if (row == sheetRows)
            failTooLarge("redaka ispod naziva polja", sheetRows - 1);
        for (int column = 0; column < columns; ++column)
            addCell(cells, row, column, cursor.layout().field(column), cursor.value(column));
    }
    rows = row - 1;

    QByteArray sheet;
    add(sheet, record::beginning, beginning(0x0010));
    QByteArray data;
    for (const int value : {0, row, 0, columns, 0})
        appendLittle(data, static_cast<quint16>(value));
    add(sheet, record::dimensions, data);
    sheet.append(cells);
    data.clear();
    appendLittle<quint16>(data, 0x06B6); // grid lines, headings, zeros, outline symbols; selected, shown
    appendLittle<quint16>(data, 0);      // top row
    appendLittle<quint16>(data, 0);      // left column
    appendLittle<quint32>(data, 0);      // heading colour
    add(sheet, record::window2, data);
    add(sheet, record::endOfFile);
    return sheet;
}

/// A sheet's name is at most 31 characters, none of them one that the sheets' references use.
QString sheetNameOf(const QString& name) {
    QString fitting = name.left(longestSheetName);
    for (QChar& character : fitting) {
        if (QStringView(u"[]:*?/\\").contains(character))
            character = u'_';
    }
    return fitting.trimmed().isEmpty() ? QString("List1") : fitting;
}

} // namespace

QByteArray workbookOf(Cursor& cursor, const QString& sheetName, int* rows) {
    const QString name = sheetNameOf(sheetName);
    int written = 0;
    const QByteArray sheet = sheetOf(cursor, written);
    const qsizetype globalsSize = globals(0, name).size();
    QByteArray stream = globals(static_cast<quint32>(globalsSize), name) + sheet;
    if (rows)
        *rows = written;
    return compoundFile("Book", std::move(stream));
}

} // namespace kelo::cursors
