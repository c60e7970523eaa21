/*
 * Rewrites codes and payroll references across many tables. CHANGECODE replaces one value of a
 * field in a given table or in all tables of the database, going through the rows found in each.
 * SETREF_PODID copies the ids of ref_pod into the payroll tables by matching datup. Both show a
 * wait message while they work and do their changes inside asOneTransaction.
 */
#include "procs/q5PublicFunc/code_changes.h"

#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/tables/container.h"
#include "platform/ui/wait.h"
#include "procs/q5PublicFunc/suite_statements.h"

namespace kelo {
namespace {

/// The rows of the table whose field holds the old value exactly get the new one.
void renameIn(const QString& table, const QString& field, const QString& oldValue, const QString& newValue) {
    showWait("U obradi " + table + " " + field + " " + oldValue + "->" + newValue);
    suite::updateRows("SELECT " + suite::keyFieldOf(table) + ", " + field + " FROM " + table + " WHERE " +
                          field + " = ?",
                      {oldValue}, table, [&](cursors::Cursor& rows) {
                          // The select is the same for all the rows, so the field's position is
                          // looked up once, before the loop.
                          const int position = rows.field(Name(field));
                          for (; !rows.isPastLast(); rows.skip()) {
                              const Value value = rows.value(position);
                              // Local SQL compares texts only as far as the shorter one reaches: "12"
                              // would find "123".
                              if (value.isText() && equalsExactly(value.text(), oldValue))
                                  rows.setValue(position, newValue);
                          }
                      });
}

/// The tables of the current database, in the order in which it lists them.
QStringList tablesOfTheDatabase() {
    // Local data has its table list in the open database, and without one the list is empty, so
    // that nothing is renamed. A server is asked through its information_schema, where BASE TABLE
    // leaves out the views.
    if (!suite::onServer()) {
        const tables::ContainerPtr& database = cursors::WorkAreas::current().currentDatabase();
        return database ? database->tableNames() : QStringList();
    }
    const suite::Rows rows = suite::selectRows(
        "SELECT table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE' AND "
        "table_schema NOT IN ('pg_catalog', 'information_schema') ORDER BY table_name");
    QStringList names;
    for (size_t row = 0; row < rows.size(); ++row)
        names.push_back(trimmed(rows.at(row, "table_name").text()));
    return names;
}

} // namespace

void CHANGECODE(const QString& pckod, const QString& coldkvalue, const QString& cnewkvalue,
                const Value& ctablename, const Value& cdatabase) {
    const QString field = suite::checkedName(pckod, "polja");
    // The database is chosen before the tables are listed, since the local list comes from the
    // current one. On a server the argument has no effect.
    if (!suite::onServer() && cdatabase.isText() && !trimmed(cdatabase.text()).isEmpty())
        cursors::WorkAreas::current().setDatabase(Name(trimmed(cdatabase.text())));
    const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
    // An empty text, or an argument that is no text, means all the tables.
    const bool oneTable = ctablename.isText() && !trimmed(ctablename.text()).isEmpty();
    const QStringList names = oneTable ? QStringList{ctablename.text()} : tablesOfTheDatabase();
    // All names are checked before the first change, so a bad one stops the work while every table
    // is still untouched.
    QStringList checked;
    for (const QString& name : names)
        checked.push_back(suite::checkedTable(name, "tablice"));
    // The tables belong together here: a code changed in only some of them would no longer match
    // its rows in the others.
    suite::asOneTransaction([&] {
        for (const QString& table : checked)
            renameIn(table, field, coldkvalue, cnewkvalue);
    });
    clearWait();
}

void SETREF_PODID() {
    static const char* const payrollTables[] = {"obr_doh", "m_kred",  "m_obu",  "m_dod",
                                                "m_drad",  "koef_dj", "m_odsus"};
    showWait(" Ažuriranje ID obračuna iz tablice ref_pod ... ");
    // The order decides when two rows share a datup: the one with the higher ref_podid is applied
    // last and stays.
    const suite::Rows references =
        suite::selectRows("SELECT datup, ref_podid FROM ref_pod ORDER BY ref_podid");
    // Each reference row runs one update per payroll table, so 12 rows make 84 statements. The
    // table names come from the fixed list above and go into the text as they are, while the
    // values are passed as parameters.
    suite::asOneTransaction([&] {
        for (size_t row = 0; row < references.size(); ++row)
            for (const char* table : payrollTables)
                suite::changeRows(QString("UPDATE %1 SET ref_podid = ? WHERE datup = ?").arg(table),
                                  {references.at(row, "ref_podid"), references.at(row, "datup")});
    });
    clearWait();
}

KELO_PROCEDURE(CHANGECODE);
KELO_PROCEDURE(SETREF_PODID);

} // namespace kelo
