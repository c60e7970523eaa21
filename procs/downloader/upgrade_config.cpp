#include "procs/downloader/upgrade_config.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/cursors/cursor_xml.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registry.h"
#include "procs/kelofunc/hosts.h"

#include <QScopeGuard>

namespace kelo {
namespace {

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
    const QString document = cursors::decodeXml(readFile(file));
    const cursors::SelectedArea earlier(cursors::WorkAreas::current().selected());
    const cursors::CursorPtr curconf = openConfigurationCursor();
    const auto close = qScopeGuard([&] { cursors::WorkAreas::current().close(curconf->alias()); });
    cursors::appendXml(*curconf, document);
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
