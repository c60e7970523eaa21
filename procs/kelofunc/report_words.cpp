#include "procs/kelofunc/report_words.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/tables/table.h"
#include "platform/ui/wait.h"

namespace kelo {
namespace {

constexpr const char* reportExtension = ".frx";

/// The report record itself, text labels and the data environment hold no expression of the report.
bool holdsAnExpression(int objectKind) {
    return objectKind != 1 && objectKind != 5 && objectKind != 25;
}

/// The file to read: the private copy when the name came without an extension and there is one.
QString reportPath(const QString& name, const QString& addedExtension) {
    const QString path = name + addedExtension;
    if (addedExtension.isEmpty())
        return path;
    const QString privateCopy =
        withBackslash(folderOf(name)) + "PRIVATE\\" + fileNameOf(name) + addedExtension;
    return fileExists(privateCopy) ? privateCopy : path;
}

QString expressionsOf(const QString& path) {
    const tables::TablePtr report = tables::Table::open(path, tables::Access::Shared);
    const tables::RecordLayout& layout = report->layout();
    const int objectKind = layout.find("objtype");
    const int expression = layout.find("expr");
    if (objectKind < 0 || expression < 0)
        throw Error(errors::badArgument, "Datoteka " + path + " nije definicija izvještaja.");
    QString words;
    for (tables::RecordNumber number = 1, count = report->recordCount(); number <= count; ++number) {
        const QByteArray record = report->record(number);
        if (settings().hideDeleted && tables::RecordLayout::isDeleted(record.data()))
            continue;
        if (!holdsAnExpression(report->value(record.data(), objectKind).toInt()))
            continue;
        QString text = report->value(record.data(), expression).text();
        for (QChar& c : text)
            if (QStringView(u" -+/*=)(,.").contains(c))
                c = u';';
        words += text + u';';
    }
    return words;
}

} // namespace

QString getreportfilds(const QString& reportFile) {
    const QString addedExtension = extensionOf(reportFile).isEmpty() ? QString(reportExtension) : QString();
    const QString path = reportPath(reportFile, addedExtension);
    if (!fileExists(path)) {
        // The name as it was given, then the extension that was added to it.
        waitMessage("datoteka " + reportFile + " " + addedExtension + " ne postoji !");
        return {};
    }
    QString words;
    for (const QString& word : expressionsOf(path).split(u';', Qt::SkipEmptyParts))
        if (!word.trimmed().isEmpty())
            words += word + u';';
    return words;
}

KELO_PROCEDURE(getreportfilds);

} // namespace kelo
