/*
 * Writes a cursor out as a finished file. exportCursor settles the file name, has write fill a
 * temporary folder inside the target's folder, and then moveFiles renames what was made into
 * place. Until the moves begin, the files beside the target are untouched, so an error thrown
 * while writing leaves them as they were.
 */
#include "platform/cursors/export/export.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/cursors/cursor_xml.h"
#include "platform/cursors/export/workbook.h"
#include "platform/cursors/export/writers.h"

#include <QTemporaryDir>

#include <filesystem>

namespace kelo::cursors {
namespace {

// Only the table and text formats get an extension: "sales" becomes "sales.dbf" for a table but
// stays "sales" for a workbook or XML.
QString withItsExtension(const QString& path, ExportFormat format) {
    switch (format) {
    case ExportFormat::Table:
    case ExportFormat::OlderTable: return withDefaultExtension(path, "dbf");
    case ExportFormat::FixedWidth: return withDefaultExtension(path, "txt");
    default: return path;
    }
}

// The table and text writers create their file themselves and return the count; the other two hand
// back bytes to be written here and report the count through the pointer.
int write(Cursor& cursor, const QString& path, ExportFormat format) {
    int rows = 0;
    switch (format) {
    case ExportFormat::Table: return writeTable(cursor, path, tables::TableFormat::Native);
    case ExportFormat::OlderTable: return writeTable(cursor, path, tables::TableFormat::Older);
    case ExportFormat::FixedWidth: return writeFixedWidth(cursor, path);
    case ExportFormat::Xml: writeFile(path, cursorToXml(cursor, &rows)); return rows;
    case ExportFormat::Workbook: writeFile(path, workbookOf(cursor, stemOf(path), &rows)); return rows;
    }
    return rows;
}

[[noreturn]] void failMove(const QString& path, const std::error_code& problem) {
    throw Error(errors::writeFailed, QString("Datoteku %1 nije moguće zamijeniti: %2")
                                         .arg(path, QString::fromLocal8Bit(problem.message())));
}

/// Moves every file of the folder into the other, over those of the same names. The table file goes last,
/// so that it never stands beside a memo file older than itself.
void moveFiles(const QString& from, const QString& into, const QString& last) {
    QStringList names = QDir(from).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(last);
    // Appended even if the folder lacks it, in which case its rename fails and is reported.
    names.append(last);
    for (const QString& name : names) {
        std::error_code problem;
        std::filesystem::rename(std::filesystem::path(QDir(from).filePath(name).toStdU16String()),
                                std::filesystem::path(QDir(into).filePath(name).toStdU16String()), problem);
        if (problem)
            failMove(QDir(into).filePath(name), problem);
    }
}

} // namespace

std::optional<ExportFormat> exportFormatNamed(QStringView type) {
    static const std::pair<QStringView, ExportFormat> formats[] = {{u"DBF", ExportFormat::Table},
                                                                   {u"DBASE_DBF", ExportFormat::OlderTable},
                                                                   {u"XLS", ExportFormat::Workbook},
                                                                   {u"XML", ExportFormat::Xml},
                                                                   {u"TXT", ExportFormat::FixedWidth}};
    for (const auto& [name, format] : formats) {
        // Spaces around the type and its case don't matter: " xls " gives Workbook.
        if (type.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

int exportCursor(Cursor& cursor, const QString& path, ExportFormat format) {
    const QFileInfo target(nativePath(withItsExtension(path, format)));
    const QString folder = target.absolutePath();
    // Being inside the target folder keeps the renames on one volume. The destructor removes the
    // folder, also when an exception leaves this function.
    QTemporaryDir beside(QDir(folder).filePath(".izvoz-XXXXXX"));
    if (!beside.isValid())
        throw Error(errors::writeFailed,
                    QString("U mapi %1 nije moguće pisati: %2").arg(folder, beside.errorString()));
    // The file carries its final name already, so the workbook's sheet, named after the path's
    // stem, gets the right name.
    const int rows = write(cursor, QDir(beside.path()).filePath(target.fileName()), format);
    moveFiles(beside.path(), folder, target.fileName());
    return rows;
}

} // namespace kelo::cursors
