#include "procs/kelofunc/settings_store.h"

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/object.h"
#include "platform/expr/registration.h"
#include "platform/expr/registry.h"
#include "platform/expr/session.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/session_object.h"
#include "procs/kelofunc/version_block.h"

namespace kelo {
namespace {

using cursors::WorkAreas;

/// The columns that identify a settings row, as they are stored.
struct SettingKey {
    QString program;
    QString definition;
    QString objectPath;
    QString user;
    QString property;
};

QString stored(const QString& text, int width) {
    return lower(trimmed(text)).leftJustified(width, u' ');
}

QString applicationKey() {
    return stored(internalName(), 15);
}

QString userCode() {
    Object* settings = sessionObject();
    const Value code = settings ? settings->get("ckorisnik") : Value();
    return code.isText() ? code.text() : QString();
}

/// On a local connection the table must be in the current database.
bool hasSettingsTable() {
    Object* settings = sessionObject();
    if (!settings || settings->get("nconectiontype") != Value(1))
        return true;
    const tables::ContainerPtr& database = WorkAreas::current().currentDatabase();
    return database && database->hasTable("q5sett");
}

QString textOf(const Value& value) {
    return trimmed(displayText(value, settings()));
}

bool holds(const cursors::CursorPtr& rows, const char* field, const QString& text) {
    const Value value = rows->value(rows->field(field));
    return equalsExactly(value.isText() ? value.text() : QString(), text);
}

} // namespace

namespace {

/// One row to store, and how its row is found.
struct StoredSetting {
    SettingKey key;
    QString value;
    /// Written into `skey` when there is one.
    std::optional<QString> keyText;
    bool checkValue = true;
    /// The rows of other users count as other settings.
    bool perUserRows = true;
    /// `suser` takes the stamped `korisnik` rather than the user code.
    bool userFromStamp = false;
};

/// The object's definition file and path, and the text form of its property.
void describeObject(Object& object, const QString& property, StoredSetting& setting) {
    const Value library = object.hasProperty("ClassLibrary") ? object.get("ClassLibrary") : Value();
    setting.key.definition = stored(library.isText() ? library.text().section(u'\\', -1) : QString(), 30);
    setting.key.objectPath = stored(object.objectPath(), 200);
    setting.value = textOf(object.get(Name(property)));
}

/// Writes the setting into its row, or into a new one; false when the write fails.
bool store(const StoredSetting& setting) {
    const SettingKey& key = setting.key;
    // A server keeps no padding of the texts that it is sent, so the values are bound without it.
    const Private program("_setprogram", trimmedRight(key.program));
    const Private definition("_setproc", trimmedRight(key.definition));
    const Private path("_setobjpath", trimmedRight(key.objectPath));
    const Private property("_setprop", trimmedRight(key.property));
    const Private user("_setuser", key.user);
    const Private valueText("_setvalue", setting.value);
    QString statement = "SELECT * FROM korvel!q5sett WHERE sprogram = ?_setprogram AND sproc = ?_setproc "
                        "AND sobjpath = ?_setobjpath AND sprop = ?_setprop";
    if (setting.perUserRows)
        statement += " AND suser = ?_setuser";
    if (setting.checkValue)
        statement += " AND svalue = ?_setvalue";
    const QString alias = uniqueName();
    const ObjectPtr cursor = crecursorRW(statement, "q5settID", "q5sett", alias);
    const cursors::CursorPtr rows = WorkAreas::current().get(Name(alias));
    // The local engine's comparison is looser than identity (a leading part matches): the row must hold
    // exactly this key and value.
    bool found = false;
    for (rows->goTop(); !rows->isPastLast() && !found; rows->skip())
        found = holds(rows, "sprogram", key.program) && holds(rows, "sproc", key.definition) &&
                holds(rows, "sobjpath", key.objectPath) && holds(rows, "sprop", key.property) &&
                (!setting.perUserRows || holds(rows, "suser", key.user)) &&
                (!setting.checkValue || holds(rows, "svalue", setting.value));
    if (found)
        rows->skip(-1);
    else
        rows->appendBlank();
    const QStringList columns{"sprogram", "sproc", "sobjpath", "sprop", "svalue"};
    const QStringList values{key.program, key.definition, key.objectPath, key.property, setting.value};
    for (qsizetype i = 0; i < columns.size(); ++i)
        rows->setValue(rows->field(Name(columns[i])), values[i]);
    if (setting.keyText)
        rows->setValue(rows->field("skey"), *setting.keyText);
    // The row audit stamp belongs to the business rules, which stand above this library: it is called by
    // name.
    callProcedure("azurkorisnik");
    const int userField = rows->field("suser");
    rows->setValue(userField, setting.userFromStamp ? rows->value(rows->field("korisnik")) : Value(key.user));
    rows->setValue(rows->field("sgrupuser"), "");
    callProcedure("azurkorisnik");
    const bool written = !attempt([&] { rows->update(true, true); });
    if (!written)
        rows->revert(true);
    cursor->release();
    if (WorkAreas::current().find(Name(alias)))
        WorkAreas::current().close(Name(alias));
    return written;
}

} // namespace

Value SaveSetting(const Value& valueOrObject, const Value& name, std::optional<bool> checkValue,
                  std::optional<bool> perUser, std::optional<bool> perApplication) {
    const cursors::SelectedArea kept(WorkAreas::current().selected());
    if (!hasSettingsTable())
        return "";
    const bool isObject = valueOrObject.isObject();
    const QString settingName = name.isText() ? name.text() : QString(isObject ? "Value" : "Varijabla");
    StoredSetting setting{.key = {applicationKey(), {}, {}, userCode(), stored(settingName, 30)},
                          .checkValue = checkValue.value_or(true)};
    if (isObject) {
        describeObject(*valueOrObject.object(), settingName, setting);
        setting.keyText = "";
    } else {
        setting.value = textOf(valueOrObject);
        setting.keyText = settingName;
    }
    if (!perUser.value_or(true))
        setting.key.user.clear();
    if (!perApplication.value_or(true))
        setting.key.program = QString().leftJustified(15, u' ');
    return store(setting);
}

void saveObjectProperty(Object& control, const Value& property, const Value& checkValue) {
    const cursors::SelectedArea kept(WorkAreas::current().selected());
    const QString name = property.isText() ? property.text() : QString("Value");
    StoredSetting setting{.key = {applicationKey(), {}, {}, {}, stored(name, 30)},
                          .checkValue = checkValue.isTrue(),
                          .perUserRows = false,
                          .userFromStamp = true};
    describeObject(control, name, setting);
    store(setting);
}

Value RestoreSetting(const QString& condition, bool perUser, bool perApplication) {
    const cursors::SelectedArea kept(WorkAreas::current().selected());
    if (!hasSettingsTable())
        return "";
    const QString user = userCode();
    const Private userValue("_setuser", user);
    const Private program("_setprogram", trimmedRight(applicationKey()));
    // The caller's condition in parentheses, so that an OR in it cannot lift the filters.
    QString statement = "SELECT * FROM korvel!q5sett WHERE (" + condition + ")";
    if (perUser)
        statement += " AND suser = ?_setuser";
    if (perApplication)
        statement += " AND sprogram = ?_setprogram";
    const QString alias = uniqueName();
    crecursor(statement, alias, false);
    const cursors::CursorPtr rows = WorkAreas::current().get(Name(alias));
    Value result = "";
    for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
        if ((!perUser || holds(rows, "suser", user)) &&
            (!perApplication || holds(rows, "sprogram", applicationKey()))) {
            const Value stored = rows->value(rows->field("svalue"));
            result = stored.isText() ? Value(trimmedRight(stored.text())) : stored;
            break;
        }
    }
    WorkAreas::current().close(Name(alias));
    return result;
}

KELO_PROCEDURE(SaveSetting);
KELO_PROCEDURE(RestoreSetting);

} // namespace kelo
