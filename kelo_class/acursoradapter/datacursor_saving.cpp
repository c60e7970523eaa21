// What the data cursor adds to the buffered write of its result: the key of each new row from the back end,
// the saved row read back, and the defaults of a new row.

#include "kelo_class/acursoradapter/datacursor.h"

#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/session.h"
#include "platform/remote/new_keys.h"
#include "platform/ui/message_box.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/error_handler.h"
#include "procs/kelofunc/failed_fill.h"
#include "procs/kelofunc/guid.h"
#include "procs/kelofunc/sql_log.h"

namespace kelo {
namespace {

using cursors::WorkAreas;

constexpr auto insertGuid = "SesGuid";

/// The field before "=" in the last item of a list "field[=…],…".
QString lastListedField(const QString& list) {
    const QStringList items = list.split(u',', Qt::SkipEmptyParts);
    return items.isEmpty() ? QString() : trimmed(items.last().section(u'=', 0, 0));
}

/// Whether the new row gave the field a value of its own, which its insert sent: the field's state is "4".
/// Such a row keeps its key, since the back end's counter then tells of another row.
bool bringsOwnValue(const cursors::CursorPtr& rows, const QString& fieldStates, const QString& field) {
    const int position = rows && !field.isEmpty() ? rows->findField(Name(field)) : -1;
    return position >= 0 && position + 1 < fieldStates.size() && fieldStates[position + 1] == u'4';
}

} // namespace

void datacursor::BeforeInsert(const QString& fieldStates, bool, Value& insertCommand) {
    if (!hasProperty(insertGuid))
        AddProperty(insertGuid);
    set(insertGuid, GetGUID());
    if (isLocal())
        return;
    QString command = insertCommand.isText() ? insertCommand.text() : QString();
    if (!ckeyfield.isEmpty() && cdriver == u"MSSQL" && !bringsOwnValue(result(), fieldStates, ckeyfield))
        command += "\r\n" + remote::sqlServerKeyLines(get(insertGuid).text());
    logSqlStatement(command);
    insertCommand = command;
}

void datacursor::AfterInsert(const QString& fieldStates, bool, const QString&, bool ok) {
    if (!ok)
        return;
    call("genautoincfildlist");
    if (!bringsOwnValue(result(), fieldStates, lastListedField(cretrivefildlist)))
        call("replaceretrivevalue");
    if (lautorefresh)
        call("refreshfildlist");
}

void datacursor::AfterUpdate(const QString&, bool, int, const QString&, const QString&, bool ok) {
    if (ok && lautorefresh)
        call("refreshfildlist");
}

void datacursor::genautoincfildlist() {
    if (!isLocal()) {
        cretrivefildlist = ckeyfield;
        return;
    }
    cretrivefildlist.clear();
    withLocalTable(cupdatetable, [&](cursors::Cursor& table) {
        for (const tables::Field& field : table.layout().fields()) {
            if (field.autoIncrement)
                cretrivefildlist = field.name;
        }
    });
}

void datacursor::replaceretrivevalue() {
    const QString field = lastListedField(cretrivefildlist);
    Value key;
    if (isLocal()) {
        if (field.isEmpty())
            return;
        // The insert holds the table until the write ends, so the counter stands just past its value.
        withLocalTable(cupdatetable, [&](cursors::Cursor& table) {
            const int position = table.field(Name(field));
            key = table.table()->nextAutoIncrement(position) - table.layout().field(position).step;
        });
    } else if (cdriver == u"MSSQL") {
        key = remote::sqlServerNewKey(server(), get(insertGuid).text());
        set(insertGuid, Value::null());
    } else if (cdriver == u"POSTGRESQL") {
        key = remote::postgresNewKey(server(), cupdatetable, ckeyfield);
    } else {
        return;
    }
    const cursors::CursorPtr rows = WorkAreas::current().get(Name(trimmed(alias)));
    WorkAreas::current().select(rows->alias());
    if (key.isNumber() && key.number() > 0) {
        rows->setValue(rows->field(Name(field)), key);
    } else {
        messageBox(" Error nije vračena ID vrijednost za tablicu [" + upper(trimmed(alias)) + "]" +
                       (key.isNumber() ? key.number().toString() : QString()),
                   {.title = "Error", .icon = BoxIcon::Stop});
    }
}

void datacursor::refreshfildlist() {
    const cursors::CursorPtr rows = WorkAreas::current().get(Name(trimmed(alias)));
    const Value key = rows->value(rows->field(Name(ckeyfield)));
    const QString statement = "SELECT " + cselect + " FROM " + cfrom + " WHERE " + cupdatetable + "." +
                              ckeyfield + "=" + (key.isNumber() ? key.number().toString() : QString());
    const cursors::SelectedArea kept(WorkAreas::current().selected());
    const QString readBack = uniqueName();
    crecursor(removechr13(statement), readBack, Value(false));
    const cursors::CursorPtr saved = WorkAreas::current().get(Name(readBack));
    for (int column = 0; column < saved->fieldCount() && column < rows->fieldCount(); ++column) {
        const int field = saved->findField(Name(rows->layout().field(column).name));
        if (field < 0)
            continue;
        const Value current = rows->value(column);
        const Value stored = saved->value(field);
        // A date-time read back as a date would lose its time of day.
        const bool narrower = rows->layout().field(column).type == tables::FieldType::DateTime &&
                              saved->layout().field(field).type == tables::FieldType::Date;
        if (current.isNull() || stored.isNull() || narrower || current == stored)
            continue;
        rows->setValue(column, stored);
    }
    WorkAreas::current().close(Name(readBack));
}

void datacursor::replacedefaultvalue() {
    const cursors::CursorPtr rows = WorkAreas::current().get();
    for (const QString& item : cdefaultvalue.split(u',', Qt::SkipEmptyParts)) {
        const QString field = trimmed(item.section(u'=', 0, 0));
        const QString expression = item.section(u'=', 1);
        if (field.isEmpty() || trimmed(expression).isEmpty())
            continue;
        rows->setValue(rows->field(Name(field)), Expression(expression).evaluate());
    }
}

void datacursor::cagreska() {
    const Error error = session().errors.last.value_or(Error(0, {}));
    messageBox("Objekt :" + name() + u'\r' + errorDetails(error).join(u'\r'),
               {.title = "Cursor Adapter Greška ca_rw1", .icon = BoxIcon::Stop});
    quitAfterFailure();
}

} // namespace kelo
