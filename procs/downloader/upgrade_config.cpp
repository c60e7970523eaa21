#include "procs/downloader/upgrade_config.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registry.h"
#include "procs/hosts.h"

#include <QScopeGuard>
#include <QXmlStreamReader>

namespace kelo {
namespace {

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

/// The work cursor `curconf`: two texts of 200 characters and a logical, in code page 1250.
cursors::CursorPtr openConfigurationCursor() {
    using enum tables::FieldType;
    constexpr int textWidth = 200;
    return cursors::WorkAreas::current().open(
        tables::Table::inMemory({{.name = "upgscriptsrcpath", .width = textWidth},
                                 {.name = "upgscriptdstname", .width = textWidth},
                                 {.name = "copyonly", .type = Logical}}),
        "curconf");
}

Value logicalOf(const QString& name, const QString& text) {
    const QString word = trimmed(text).toLower();
    if (word.isEmpty() || word == "false" || word == "0" || word == ".f.")
        return false;
    if (word == "true" || word == "1" || word == ".t.")
        return true;
    throw Error(errors::typeMismatch, QString("Polje %1 mora biti logičko, a ne \"%2\".").arg(name, text));
}

/// Adds the records to the cursor, their fields matched by name; other fields are passed over.
void load(cursors::Cursor& cursor, const std::vector<Record>& records) {
    for (const Record& record : records) {
        tables::FieldValues values;
        for (auto field = record.begin(); field != record.end(); ++field) {
            const int position = cursor.findField(field.key());
            if (position < 0)
                continue;
            const bool isLogical = cursor.layout().field(position).type == tables::FieldType::Logical;
            values.push_back(
                {position, isLogical ? logicalOf(field.key(), field.value()) : Value(field.value())});
        }
        cursor.append(values);
    }
}

QString trimmedText(cursors::Cursor& cursor, const Name& field) {
    return trimmed(cursor.value(cursor.field(field)).text());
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
    const cursors::SelectedArea earlier(cursors::WorkAreas::current().selected());
    const cursors::CursorPtr curconf = openConfigurationCursor();
    const auto close = qScopeGuard([&] { cursors::WorkAreas::current().close(curconf->alias()); });
    load(*curconf, records);
    curconf->goTop();
    if (curconf->isPastLast())
        return;
    if (const QString address = trimmedText(*curconf, "upgscriptsrcpath"); !address.isEmpty())
        config.UpgScriptSrcPath = address;
    if (const QString name = trimmedText(*curconf, "upgscriptdstname"); !name.isEmpty())
        config.UpgScriptDstName = name;
    config.CopyOnly = config.CopyOnly || curconf->value(curconf->field("copyonly")).isTrue();
}

} // namespace kelo
