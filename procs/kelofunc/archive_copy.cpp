#include "procs/kelofunc/archive_copy.h"

#include "platform/core/date_time.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/sql/local_sql.h"
#include "procs/kelofunc/session_object.h"

namespace kelo {

void ArchiveRow::put(const QString& column, const Value& value) {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (sameName(columns[i], column)) {
            values[i] = value;
            return;
        }
    }
    columns << column;
    values.push_back(value);
}

Value archivedValue(const tables::Field& field, const Value& value) {
    return field.type == tables::FieldType::Character && value.isText() ? Value(trimmedRight(value.text()))
                                                                        : value;
}

QString rowStates(cursors::Cursor& rows) {
    QString states;
    for (int field = -1; field < rows.fieldCount(); ++field)
        states += QString::number(int(rows.fieldState(field)));
    return states;
}

void addArchiveStamps(ArchiveRow& row, const QString& changedFields, bool deletion) {
    row.put("fildchange", changedFields);
    if (!deletion)
        return;
    row.put("tip_upd", "B");
    row.put("datum_upd", DateTime::now());
    row.put("korisnik", auditUser());
}

QString checkedTableName(const QString& name) {
    const QString table = trimmed(name);
    const QStringList parts = table.split(u'!');
    if (parts.size() > 2 ||
        !std::ranges::all_of(parts, [](const QString& part) { return isIdentifier(part); }))
        throw Error(errors::badArgument, "Neispravno ime tablice: " + name);
    return table;
}

QString archiveInsert(const QString& archiveTable, const ArchiveRow& row) {
    const QString table = checkedTableName(archiveTable);
    for (const QString& column : row.columns) {
        if (!isIdentifier(column))
            throw Error(errors::badArgument, "Neispravno ime polja: " + column);
    }
    QStringList markers;
    for (qsizetype i = 0; i < row.columns.size(); ++i)
        markers << "?";
    return "INSERT INTO " + table + " (" + row.columns.join(", ") + ") VALUES (" + markers.join(", ") + ")";
}

void send_to_arh(const QString& archiveTable) {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    const cursors::SelectedArea kept(areas.selected());
    const cursors::CursorPtr rows = areas.get();
    const QString states = rowStates(*rows);
    if (states.count(u'1') == states.size())
        return;
    const QString archive =
        checkedTableName(trimmed(archiveTable).isEmpty() ? "_" + rows->alias().key() : archiveTable);
    QString changed;
    for (int field = 0; field < rows->fieldCount(); ++field) {
        if (states[field + 1] != u'1')
            changed += rows->layout().field(field).name + ";";
    }
    ArchiveRow row;
    for (const tables::Field& column : sql::describe("SELECT * FROM " + archive)) {
        const int field = rows->findField(Name(column.name));
        if (field >= 0)
            row.put(column.name, archivedValue(rows->layout().field(field), rows->value(field)));
    }
    addArchiveStamps(row, changed, states[0] == u'2');
    sql::execute(archiveInsert(archive, row), row.values);
    if (areas.find(Name(archive)))
        areas.close(Name(archive));
}

KELO_PROCEDURE(send_to_arh);

} // namespace kelo
