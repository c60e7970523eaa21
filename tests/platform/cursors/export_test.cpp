/*
 * Exports cursors as tables, workbooks, XML and fixed-width text and has Python readers confirm
 * the contents. A small cursor of mixed types serves the format checks and also provides the
 * earlier file that a failing export must not damage. Failures are provoked by a filter error, too
 * many rows, a file size limit and a killed process. The last two run in a child process, while
 * the parent compares the files before and after.
 */
#include "platform/core/files.h"
#include "platform/cursors/export/export.h"
#include "platform/script/script.h"
#include "tests/platform/cursors/cursor_support.h"
#include "tests/support/child_process.h"

#include <QElapsedTimer>

#include <random>

namespace kelo::cursors {
namespace {

using enum tables::FieldType;
using Export = CursorTest;

/// Two rows of every kind of value that leaves in a file, Croatian letters and a null among them.
CursorPtr stavke() {
    const CursorPtr cursor = WorkAreas::current().open(
        tables::Table::inMemory({{.name = "naziv", .width = 8},
                                 {.name = "kolicina", .type = Numeric, .width = 8, .decimals = 3},
                                 {.name = "broj", .type = Integer},
                                 {.name = "datum", .type = Date},
                                 {.name = "aktivan", .type = Logical},
                                 {.name = "upisano", .type = tables::FieldType::DateTime},
                                 {.name = "opis", .type = Memo},
                                 {.name = "cijena", .type = Currency},
                                 {.name = "napomena", .width = 3, .nullable = true}}),
        "Stavke");
    // Positions follow the field list above. -12.3455 has one decimal too many for its field and
    // is expected as -12.346, while the currency value keeps all four of its decimals.
    cursor->append({{0, "Čađa ž"},
                    {1, -12.3455_d},
                    {2, 15},
                    {3, QDate(2024, 2, 29)},
                    {4, true},
                    {5, kelo::DateTime(QDate(2024, 3, 7), QTime(13, 5, 59))},
                    {6, "a & <b>\nŠ"},
                    {7, Value::currency(1234.5678_d)},
                    {8, Value::null()}});
    // 1 March 1900 is a boundary for workbooks: their 1900 date system counts a 29 February 1900
    // that never was, so day numbers agree with the calendar only from this date on. The fields
    // not set here stay blank.
    cursor->append({{0, "x"}, {3, QDate(1900, 3, 1)}, {8, "đž"}});
    return cursor;
}

TEST_F(Export, TypesAreNamedInAnyCase) {
    // A name must match as a whole: the mere beginning "DBASE" and the longer "XLSX" give no
    // format, and neither does an empty name.
    const std::vector<std::pair<QString, std::optional<ExportFormat>>> types{
        {"DBF", ExportFormat::Table},
        {"dbf", ExportFormat::Table},
        {"Dbase_Dbf", ExportFormat::OlderTable},
        {"xls", ExportFormat::Workbook},
        {"Xml", ExportFormat::Xml},
        {"txt", ExportFormat::FixedWidth},
        {"XLSX", std::nullopt},
        {"", std::nullopt},
        {"DBASE", std::nullopt}};
    for (const auto& [type, format] : types)
        EXPECT_EQ(exportFormatNamed(type), format) << type.toStdString();
}

TEST_F(Export, TablesAreReadByAnotherReader) {
    const CursorPtr cursor = stavke();
    EXPECT_EQ(exportCursor(*cursor, "nova.dbf", ExportFormat::Table), 2);
    EXPECT_EQ(exportCursor(*cursor, "stara.DBF", ExportFormat::OlderTable), 2);
    // The older table lacks some field types, so values are converted: the integer becomes N11,
    // currency N20, and the date with time a plain date, losing 13:05:59. The null prints as an
    // empty text in both, since the mark for it is kept apart in _NullFlags, which the script
    // leaves out.
    EXPECT_EQ(test::runPython(R"(
import dbfread
for name in ('nova.dbf', 'stara.DBF'):
    table = dbfread.DBF(name, encoding='cp1250')
    print(hex(table.header.dbversion), *[f'{f.name}:{f.type}{f.length}' for f in table.fields])
    for row in table:
        print(*[value for name, value in row.items() if name != '_NullFlags'], sep='|')
)"),
              "0x30 NAZIV:C8 KOLICINA:N8 BROJ:I4 DATUM:D8 AKTIVAN:L1 UPISANO:T8 OPIS:M4 CIJENA:Y8 "
              "NAPOMENA:C3 _NullFlags:01\n"
              "Čađa ž|-12.346|15|2024-02-29|True|2024-03-07 13:05:59|a & <b>\nŠ|1234.5678|\n"
              "x|0.0|0|1900-03-01|False|None|None|0|đž\n"
              "0xf5 NAZIV:C8 KOLICINA:N8 BROJ:N11 DATUM:D8 AKTIVAN:L1 UPISANO:D8 OPIS:M10 CIJENA:N20 "
              "NAPOMENA:C3\n"
              "Čađa ž|-12.346|15|2024-02-29|True|2024-03-07|a & <b>\nŠ|1234.5678|\n"
              "x|0.0|0|1900-03-01|False|None|None|0.0|đž\n");
}

TEST_F(Export, AWorkbookHasTypedCellsThatAnotherReaderReads) {
    const CursorPtr cursor = stavke();
    EXPECT_EQ(exportCursor(*cursor, "stavke.xls", ExportFormat::Workbook), 2);
    // The reader is asked for formatting because a date or decimal count shows only in a cell's
    // format. A null and an empty date with time give an empty cell, but an empty memo gives a
    // text cell with no characters.
    EXPECT_EQ(
        test::runPython(R"(
import xlrd
book = xlrd.open_workbook('stavke.xls', formatting_info=True)
print(book.biff_version, book.encoding, book.sheet_names())
sheet = book.sheet_by_index(0)
kinds = {xlrd.XL_CELL_EMPTY: 'empty', xlrd.XL_CELL_TEXT: 'text', xlrd.XL_CELL_NUMBER: 'number',
         xlrd.XL_CELL_DATE: 'date', xlrd.XL_CELL_BOOLEAN: 'logical'}
for row in range(sheet.nrows):
    cells = []
    for column in range(sheet.ncols):
        cell = sheet.cell(row, column)
        value = cell.value
        if cell.ctype == xlrd.XL_CELL_DATE:
            value = xlrd.xldate_as_tuple(value, book.datemode)
        shown = book.format_map[book.xf_list[cell.xf_index].format_key].format_str if cell.ctype != 0 else ''
        cells.append(f'{kinds[cell.ctype]} {value!r} {shown}'.strip())
    print(*cells, sep=' | ')
)"),
        "50 cp1250 ['stavke']\n"
        "text 'naziv' General | text 'kolicina' General | text 'broj' General | text 'datum' General | "
        "text 'aktivan' General | text 'upisano' General | text 'opis' General | text 'cijena' General | "
        "text 'napomena' General\n"
        "text 'Čađa ž  ' General | number -12.346 0.000 | number 15.0 0 | "
        "date (2024, 2, 29, 0, 0, 0) dd.mm.yyyy | logical 1 General | "
        "date (2024, 3, 7, 13, 5, 59) dd.mm.yyyy hh:mm:ss | text 'a & <b>\\nŠ' General | "
        "number 1234.5678 0.0000 | empty ''\n"
        "text 'x       ' General | number 0.0 0.000 | number 0.0 0 | date (1900, 3, 1, 0, 0, 0) dd.mm.yyyy | "
        "logical 0 General | empty '' | text '' General | number 0.0 0.0000 | text 'đž ' General\n");
}

TEST_F(Export, ASheetIsNamedAfterTheFileAsFarAsASheetsNameAllows) {
    const CursorPtr cursor = stavke();
    // A sheet's name may have 31 characters and no brackets or colon. Each such character becomes
    // an underscore and the rest is cut, so the expected name ends with "travanj" at exactly the
    // 31st character.
    exportCursor(*cursor, "cijene [2024]: ožujak i travanj do kraja mjeseca.xls", ExportFormat::Workbook);
    EXPECT_EQ(test::runPython(R"(
import glob, xlrd
print(xlrd.open_workbook(glob.glob('cijene*.xls')[0]).sheet_names())
)"),
              "['cijene _2024__ ožujak i travanj']\n");
}

TEST_F(Export, XmlAndFixedWidthTextKeepTheCroatianLetters) {
    const CursorPtr cursor = stavke();
    EXPECT_EQ(exportCursor(*cursor, "stavke.xml", ExportFormat::Xml), 2);
    EXPECT_EQ(exportCursor(*cursor, "stavke.txt", ExportFormat::FixedWidth), 2);
    // The text is read without newline translation and printed escaped, so that the \r\n line ends
    // and the single-byte Croatian letters can be checked exactly. The memo has no column, and the
    // empty date with time of the second row still takes its 14 blanks.
    EXPECT_EQ(
        test::runPython(R"(
import xml.etree.ElementTree as tree
root = tree.parse('stavke.xml').getroot()
for row in root.findall('stavke'):
    print([(value.tag, value.text) for value in row][:2], row.findtext('napomena'))
print(open('stavke.txt', encoding='cp1250', newline='').read().encode('unicode_escape').decode())
)"),
        "[('naziv', 'Čađa ž  '), ('kolicina', '-12.346')] None\n"
        "[('naziv', 'x       '), ('kolicina', '0.000')] đž \n"
        // naziv 8, kolicina 8, broj 11, datum 8, aktivan 1, upisano 14, cijena 20, napomena 3
        "\\u010ca\\u0111a \\u017e   -12.346         1520240229T20240307130559           1234.5678   \\r\\n"
        "x          0.000          019000301F                            0.0000\\u0111\\u017e \\r\\n\n");
}

TEST_F(Export, AFailedExportLeavesTheEarlierFileWhole) {
    // The first copy is made before the filter is set and so succeeds. The filter then divides by
    // zero on a row whose kolicina is 2, which raises error 1307 in the midst of the second copy.
    execScript(R"(
        USE roba
        COPY TO izvoz
        SET FILTER TO 10 / (kolicina - 2) > 0
        )");
    // A table with memos is two files, and both have to survive unchanged.
    const QByteArray earlier = readFile("izvoz.dbf") + readFile("izvoz.fpt");
    // The filter fails on the third row, after the table has been begun.
    EXPECT_EQ(errorOf([] { execScript("COPY TO izvoz"); }).number, 1307);
    EXPECT_EQ(readFile("izvoz.dbf") + readFile("izvoz.fpt"), earlier);
    // Hidden entries are listed too, so that a temporary file left behind by the failed copy would
    // show up.
    EXPECT_EQ(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"izvoz.dbf", "izvoz.fpt", "roba.cdx", "roba.dbf", "roba.fpt"}));
}

TEST_F(Export, AWorkbookTakesAsManyRowsAsASheetHoldsAndNoMore) {
    const CursorPtr cursor =
        WorkAreas::current().open(tables::Table::inMemory({{.name = "broj", .type = Integer},
                                                           {.name = "prvi", .type = Memo},
                                                           {.name = "drugi", .type = Memo}}),
                                  "velika");
    // Long enough texts that the file needs more allocation sectors than its header lists.
    const QString text = QString("Žuta ").repeated(50);
    // A sheet of this format has 16384 rows and the field names take the first, which leaves 16383
    // for data.
    for (int row = 1; row <= 16383; ++row)
        cursor->append({{0, row}, {1, text}, {2, text}});
    EXPECT_EQ(exportCursor(*cursor, "velika.xls", ExportFormat::Workbook), 16383);
    EXPECT_EQ(test::runPython(R"(
import xlrd
sheet = xlrd.open_workbook('velika.xls').sheet_by_index(0)
print(sheet.nrows, sheet.cell_value(16383, 0), len(sheet.cell_value(16383, 2)), sheet.cell_value(1, 1)[:5])
)"),
              "16384 16383.0 250 Žuta \n");

    const QByteArray earlier = readFile("velika.xls");
    // One row more than fits. The export must refuse instead of cutting the data short, and the
    // file written above must stay as it was.
    cursor->append({{0, 16384}});
    const Error tooMany = errorOf([&] { exportCursor(*cursor, "velika.xls", ExportFormat::Workbook); });
    EXPECT_EQ(tooMany.message,
              "Radni list prima najviše 16383 redaka ispod naziva polja; izvoz nije napravljen.");
    EXPECT_EQ(readFile("velika.xls"), earlier);
}

/// Enough rows of text and memos that an export takes a while and some hundreds of kilobytes.
CursorPtr manyRows() {
    const CursorPtr cursor =
        WorkAreas::current().open(tables::Table::inMemory({{.name = "broj", .type = Integer},
                                                           {.name = "naziv", .width = 60},
                                                           {.name = "opis", .type = Memo}}),
                                  "mnogo");
    // The names alone take 3000 × 60 = 180000 bytes, well beyond the size limit of 64 × 1024 set
    // in the full disk test. The memos run from 0 to 199 characters, so empty ones occur as well.
    for (int row = 1; row <= 3000; ++row)
        cursor->append({{0, row}, {1, "Žuta " + QString::number(row)}, {2, QString(row % 200, u'č')}});
    return cursor;
}

/// The files of an export as a reader we did not write sees them; the memo file goes with its table.
QString exported(const QString& file, ExportFormat format) {
    // The other formats are a single file, compared byte for byte; Base64 carries any bytes
    // through a QString unharmed. A table is compared by the values read from it, memo texts
    // included.
    if (format != ExportFormat::Table)
        return QString::fromLatin1(readFile(file).toBase64());
    return test::runPython(R"(
import sys, dbfread
for row in dbfread.DBF(sys.argv[1], encoding='cp1250'):
    print(*row.values(), sep='|')
)",
                           {file});
}

struct Exported {
    ExportFormat format;
    const char* file;
};

// The tests for a full disk and for a killed export go through this list. The names share "izvoz"
// because the expected error message is matched on it.
const Exported exports[] = {{ExportFormat::Table, "izvoz.dbf"},
                            {ExportFormat::Workbook, "izvoz.xls"},
                            {ExportFormat::Xml, "izvoz.xml"},
                            {ExportFormat::FixedWidth, "izvoz.txt"}};

// Hidden files are included so that comparing two listings also reveals temporary files.
QStringList folderContents() {
    return QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST_F(Export, OnAFullDiskFailsAndLeavesTheEarlierFileWhole) {
    for (const auto& [format, file] : exports) {
        SCOPED_TRACE(file);
        // The small export comes first and is made without a limit, so there is a good earlier
        // file to lose.
        exportCursor(*stavke(), file, format);
        const QString earlier = exported(file, format);
        const QStringList files = folderContents();
        // The limit is set inside the child, so the parent can go on writing files for the next
        // format. The child's error comes back as a report, since its own variables are out of the
        // parent's reach.
        const test::ChildProcess child([&] {
            test::ChildProcess::limitFileSizes(64 * 1024);
            const Error error = errorOf([&] { exportCursor(*manyRows(), file, format); });
            test::ChildProcess::report(QString::number(error.number) + " " + error.message);
        });
        ASSERT_TRUE(child.finishes());
        ASSERT_EQ(child.reports().size(), 1);
        // The limit stands in for the full disk: the system refuses the write with "File too
        // large", and the error must name the file concerned.
        EXPECT_THAT(child.reports()[0].toStdString(),
                    testing::MatchesRegex("1105 .*izvoz.*: File too large"));
        EXPECT_EQ(exported(file, format), earlier);
        EXPECT_EQ(folderContents(), files);
    }
}

TEST_F(Export, AKilledExportLeavesTheEarlierFileOrTheNewOneWhole) {
    // A fixed seed gives the same sequence of draws on each run, though the delays still scale
    // with the measured time.
    std::mt19937 random(5);
    for (const auto& [format, file] : exports) {
        SCOPED_TRACE(file);
        const CursorPtr rows = manyRows();
        QElapsedTimer timer;
        timer.start();
        exportCursor(*rows, file, format);
        // The child needs as long, and as long again to make its rows.
        const auto lasted = static_cast<int>(timer.nsecsElapsed() / 1000);
        const QString whole = exported(file, format);
        for (int round = 0; round < 4; ++round) {
            // The small file is written anew each round, because a child that finished in the
            // round before has left the large one in its place.
            exportCursor(*stavke(), file, format);
            const QString earlier = exported(file, format);
            const test::ChildProcess child([&] {
                exportCursor(*manyRows(), file, format);
                test::ChildProcess::report("done");
            });
            // The delay is drawn from zero to three times the measured duration in microseconds.
            // If an export lasted 40 ms, the kill falls between 0 and 120 ms, so it may hit while
            // the rows are made, during the export or after it.
            child.killAfter(std::chrono::microseconds(std::uniform_int_distribution(0, 3 * lasted)(random)));
            // Waits for the child to end before its file is read. The result is ignored, as being
            // killed is an expected end here.
            child.finishes();
            const QString found = exported(file, format);
            EXPECT_TRUE(found == earlier || found == whole);
            // The child reports only after the export has returned, so from then on the earlier
            // file is no longer acceptable.
            if (child.reports() == QStringList{"done"}) {
                EXPECT_EQ(found, whole);
            }
        }
    }
}

} // namespace
} // namespace kelo::cursors
