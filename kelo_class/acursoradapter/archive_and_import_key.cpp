// The data cursor's archive copy of its current row, and the key expression by which the master screen
// exports and imports rows.

#include "kelo_class/acursoradapter/datacursor.h"

#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"
#include "platform/sql/local_sql.h"
#include "procs/kelofunc/archive_copy.h"
#include "procs/kelofunc/data_access.h"

namespace kelo {
namespace {

using cursors::WorkAreas;

/// The columns of the table's first unique constraint by name, in column order. The table is bound, and
/// the constraint type is written as both servers store it.
constexpr auto uniqueKeyColumns = "select INFORMATION_SCHEMA.KEY_COLUMN_USAGE.* "
                                  "from INFORMATION_SCHEMA.KEY_COLUMN_USAGE "
                                  "where constraint_name= "
                                  "(select top 1 INFORMATION_SCHEMA.TABLE_CONSTRAINTS.constraint_name "
                                  "from INFORMATION_SCHEMA.TABLE_CONSTRAINTS "
                                  "where table_name=?_impkeytable "
                                  "and constraint_type='UNIQUE' "
                                  "order by constraint_name) and table_name=?_impkeytable "
                                  "order by ordinal_position";

} // namespace

// Writes the whole current row to the archive, not just its changes: each updatable field found in
// the result becomes a column, and the names of the changed ones go along as a list. Without a
// base table or a key field nothing is written.
void datacursor::send_to_arh(const QString& archiveTable) {
    if (cupdatetable.isEmpty() || ckeyfield.isEmpty())
        return;
    const cursors::SelectedArea kept(WorkAreas::current().selected());
    // A blank argument gives the default name: for the base table "roba" the archive is "_roba".
    const QString archive =
        checkedTableName(trimmed(archiveTable).isEmpty() ? "_" + cupdatetable : archiveTable);
    if (isLocal() && cdatasource.isText() && !trimmed(cdatasource.text()).isEmpty())
        WorkAreas::current().setDatabase(Name(trimmed(cdatasource.text())));
    const cursors::CursorPtr rows = WorkAreas::current().get(Name(trimmed(alias)));
    const QString states = rowStates(*rows);
    // A row whose states are all '1' is not archived. An empty state string ends here too (0 ==
    // 0), so states[0] below has a character to read.
    if (states.count(u'1') == states.size())
        return;
    ArchiveRow row;
    QString changed;
    for (const QString& name : updatableFieldList.split(u',', Qt::SkipEmptyParts)) {
        const int field = rows->findField(Name(trimmed(name)));
        if (field < 0)
            continue;
        const Value current = rows->value(field);
        // With the fields sifra, naziv and cijena, of which only cijena differs from its old
        // value, the list is "cijena;" while the row still gets all three.
        if (!(rows->oldValue(field) == current))
            changed += rows->layout().field(field).name + ";";
        row.put(rows->layout().field(field).name, archivedValue(rows->layout().field(field), current));
    }
    addArchiveStamps(row, changed, states[0] == u'2');
    const QString insert = archiveInsert(archive, row);
    if (isLocal())
        sql::execute(insert, row.values);
    else
        server().execute(insert, row.values);
    if (WorkAreas::current().find(Name(archive)))
        WorkAreas::current().close(Name(archive));
}

// The result is the text of an expression, not a value. It is "<NULL>" without a base table, and
// empty when no suitable key is found or the connection type is neither 1 nor 2.
QString datacursor::getimpkey() {
    if (cupdatetable.isEmpty())
        return "<NULL>";
    const cursors::SelectedArea kept(WorkAreas::current().selected());
    QString key;
    if (nconectiontype == 1) {
        // For the table "roba" this is "ROBAID". A candidate index on that key alone is passed
        // over, and the first other candidate gives the expression.
        const QString surrogate = upper(trimmed(cupdatetable)) + "ID";
        withLocalTable(cupdatetable, [&](cursors::Cursor& table) {
            for (const tables::IndexPtr& index : table.table()->indexes()) {
                // An index without a name ends the search; those after it are not looked at.
                if (index->name().isEmpty())
                    break;
                const tables::IndexDefinition& definition = index->definition();
                if (definition.candidate && upper(trimmed(definition.key)) != surrogate) {
                    key = definition.key;
                    break;
                }
            }
        });
    } else if (nconectiontype == 2) {
        // The query's ?_impkeytable parameters take their value from this variable, so it must be
        // declared before the query runs and stay in scope until then.
        const Private table("_impkeytable", trimmed(cupdatetable));
        crecursor(uniqueKeyColumns, "ctable_index_key", Value(false));
        const cursors::CursorPtr columns = WorkAreas::current().get("ctable_index_key");
        const int name = columns->field("column_name");
        const int position = columns->field("ordinal_position");
        for (columns->goTop(); !columns->isPastLast(); columns->skip()) {
            // The plus sign depends on the query's order: position 1 comes first and gets none.
            // The columns sifra and godina give "TRANSFORM(sifra)+TRANSFORM(godina)".
            if (columns->value(position) != Value(1))
                key += "+";
            key += "TRANSFORM(" + trimmed(columns->value(name).text()) + ")";
        }
        WorkAreas::current().close("ctable_index_key");
    }
    return key;
}

} // namespace kelo
