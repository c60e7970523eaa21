#include "procs/kelofunc/suite_databases.h"

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

namespace kelo {
namespace {

using cursors::WorkAreas;

bool isNamed(const QString& name, QStringView expected) {
    return sameName(trimmed(name), expected);
}

QString folderOr(const Value& folder, const QString& name) {
    return folder.isText() ? folder.text() : name;
}

QString companyField(const char* field) {
    const cursors::CursorPtr company = cursors::cursorOf(Name("sektor"));
    return trimmed(company->value(company->field(Name(field))).text());
}

} // namespace

QString companyFolder() {
    return companyField("drive") + "\\" + companyField("sektor");
}

QString suiteDatabasePath(const QString& name, const QString& folder) {
    if (isNamed(name, u"korvel"))
        return variables().get(Name("korvel_xpath")).text() + name + ".DBC";
    return companyFolder() + "\\" + folder + "\\" + name + ".DBC";
}

bool CHKQ5DATABASE(const QString& name, const Value& folder) {
    if (isNamed(name, u"vrelodata"))
        return true;
    return fileExists(suiteDatabasePath(name, folderOr(folder, name)));
}

bool OPENQ5DATABASE(const QString& name, const Value& folder) {
    if (!CHKQ5DATABASE(name, folder))
        return false;
    if (isNamed(name, u"vrelodata"))
        return true;
    WorkAreas& areas = WorkAreas::current();
    if (areas.findDatabase(Name(trimmed(name))))
        return true;
    const tables::ContainerPtr earlier = areas.currentDatabase();
    areas.openDatabase(suiteDatabasePath(name, folderOr(folder, name)));
    areas.setDatabase(earlier ? Name(earlier->name()) : Name());
    return true;
}

bool CLOSEQ5DATABASE(const QString& name) {
    WorkAreas::current().closeDatabase(Name(trimmed(name)));
    return true;
}

Value korvel_xpath() {
    return variables().get(Name("korvel_xpath"));
}

/// Whether the file of one of the suite's databases exists.
KELO_PROCEDURE(CHKQ5DATABASE);
KELO_PROCEDURE(OPENQ5DATABASE);
KELO_PROCEDURE(CLOSEQ5DATABASE);
/// The folder of the shared directory database `korvel`.
KELO_PROCEDURE(korvel_xpath);

} // namespace kelo
