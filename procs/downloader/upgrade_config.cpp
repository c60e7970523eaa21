#include "procs/downloader/upgrade_config.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/expr/registry.h"
#include "procs/hosts.h"

#include <QXmlStreamReader>

namespace kelo {
namespace {

// The work cursor `curconf` of the platform: two texts of 200 characters and a logical, in code page 1250.
constexpr qsizetype textWidth = 200;
constexpr QStringView schemaNamespace = u"http://www.w3.org/2001/XMLSchema";

using Record = QHash<QString, QString>;

[[noreturn]] void failReading(const QString& file, const QXmlStreamReader& reader, const QString& problem) {
    throw Error(errors::readFailed, QString("Datoteka %1 nije ispravna (redak %2): %3")
                                        .arg(fileNameOf(file))
                                        .arg(reader.lineNumber())
                                        .arg(problem));
}

/// The records as the cursor would hold them, fields by their names in lower case. An inline schema is passed
/// over; a document type is refused, so that no entity of it is ever expanded or fetched.
std::vector<Record> recordsOf(const QString& file, const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    std::vector<Record> records;
    const auto fail = [&](const QString& problem) { failReading(file, reader, problem); };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD)
            fail("dokument ne smije imati DTD");
        if (token != QXmlStreamReader::StartElement || reader.namespaceUri() == schemaNamespace) {
            if (token == QXmlStreamReader::StartElement)
                reader.skipCurrentElement();
            continue;
        }
        // The root: every element in it is a record, every element in a record a field.
        while (reader.readNextStartElement()) {
            if (reader.namespaceUri() == schemaNamespace) {
                reader.skipCurrentElement();
                continue;
            }
            Record& record = records.emplace_back();
            while (reader.readNextStartElement()) {
                const QString name = reader.name().toString().toLower();
                record.insert(name, reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
            }
        }
    }
    if (reader.hasError())
        fail(reader.errorString());
    return records;
}

/// As a character field of the cursor keeps it, then trimmed.
QString textField(const Record& record, const QString& name) {
    return trimmed(from1250(to1250(record.value(name).left(textWidth))));
}

bool logicalField(const Record& record, const QString& name) {
    const QString text = trimmed(record.value(name)).toLower();
    if (text.isEmpty() || text == "false" || text == "0" || text == ".f.")
        return false;
    if (text == "true" || text == "1" || text == ".t.")
        return true;
    throw Error(errors::typeMismatch,
                QString("Polje %1 mora biti logičko, a ne \"%2\".").arg(name, record.value(name)));
}

} // namespace

UpgradeConfig UpgradeConfig::defaults() {
    return {.UpgScriptSrcPath = updateFolder() + "upgrade_tovix.txt",
            .UpgScriptDstName = "upgrade_tovix.txt"};
}

ObjectPtr UpgradeConfig::toObject() const {
    const ObjectPtr object = createObject("Custom");
    object->AddProperty("UpgScriptSrcPath", UpgScriptSrcPath);
    object->AddProperty("UpgScriptDstName", UpgScriptDstName);
    object->AddProperty("CopyOnly", CopyOnly);
    return object;
}

QString updateFolder() {
    return QString("http://%1/pub/hr/test/tovix/").arg(hosts::updates);
}

void applyConfigurationFile(UpgradeConfig& config, const QString& file) {
    const std::vector<Record> records = recordsOf(file, readFile(file));
    if (records.empty())
        return;
    // Every record is loaded, so each must suit the cursor, although only the first one counts.
    for (const Record& record : records)
        logicalField(record, "copyonly");
    const Record& first = records.front();
    UpgradeConfig changed = config;
    if (const QString address = textField(first, "upgscriptsrcpath"); !address.isEmpty())
        changed.UpgScriptSrcPath = address;
    if (const QString name = textField(first, "upgscriptdstname"); !name.isEmpty())
        changed.UpgScriptDstName = name;
    changed.CopyOnly = changed.CopyOnly || logicalField(first, "copyonly");
    config = changed;
}

} // namespace kelo
