#include "procs/kelofunc/data_access.h"

#include "kelo_class/acursoradapter/datacursor.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/message_box.h"
#include "procs/kelofunc/dialect.h"
#include "procs/kelofunc/failed_fill.h"
#include "procs/kelofunc/query_time_log.h"

#include <QTime>

namespace kelo {
namespace {

using cursors::WorkAreas;

/// `oappset` must say which connection the query takes: the text "1" that `appset` stores says nothing.
void requireConfiguredConnection() {
    Object* settings = sessionObject();
    if (!settings)
        throw Error(errors::unknownVariable, "Varijabla oappset ne postoji.");
    if (!settings->get("nconectiontype").isNumber())
        throw Error(errors::operandMismatch, "Veza s podacima nije postavljena (oappset.nconectiontype).");
}

/// The statement as every query takes it: the back end's dialect, without the database prefixes.
QString prepared(const QString& statement) {
    return removelyndatabase(RemoveChr13(statement));
}

void closeIfOpen(const QString& alias) {
    if (WorkAreas::current().find(Name(trimmed(alias))))
        WorkAreas::current().close(Name(trimmed(alias)));
}

/// Releases the data cursor at the end of the scope.
struct Released {
    std::shared_ptr<datacursor> cursor;
    ~Released() { cursor->release(); }
};

void filled(datacursor& cursor, bool useSchema, bool withoutRows) {
    if (!cursor.CursorFill(useSchema, withoutRows))
        throw session().errors.last.value_or(Error(errors::internal, "Punjenje nije uspjelo."));
}

} // namespace

Decimal secondsNow() {
    return Decimal::fromUnits(QTime::currentTime().msecsSinceStartOfDay(), 3);
}

int crecursor(const QString& statement, const QString& alias, const Value& oreferenca) {
    requireConfiguredConnection();
    const Private reference("oreferenca", oreferenca);
    const QString text = prepared(statement);
    closeIfOpen(alias);
    const Released made{construct<datacursor>()};
    datacursor& cursor = *made.cursor;
    cursor.initialize();
    cursor.selectCommand = text;
    cursor.alias = alias;
    const CursorFill fill{text, cursor.name(), alias};
    // The fill without rows serves to write the schema, which a local fill does not use: there a second
    // fill would fail as the first one would, so the first is left out.
    const bool local = sessionObject()->get("nconectiontype") == Value(1);
    if (!local) {
        fillOrEnd(fill, [&] { filled(cursor, false, true); });
        cursor.cursorSchema = cursor.resultSchema();
    }
    const std::optional<Decimal> start = cursor.writelog ? std::optional(secondsNow()) : std::nullopt;
    fillOrEnd(fill, [&] { filled(cursor, !local, false); });
    const cursors::CursorPtr rows = cursor.result();
    cursor.CursorDetach();
    if (cursor.writelog) {
        appendToQueryTimeLog({.objectName = cursor.name(),
                              .alias = alias,
                              .statement = text,
                              .start = *start,
                              .end = secondsNow(),
                              .rows = rows->recordCount()});
    }
    WorkAreas::current().select(rows->alias());
    return rows->recordCount();
}

ObjectPtr crecursorRW(const QString& statement, const QString& keyField, const QString& updateTable,
                      const QString& alias) {
    const QString text = prepared(statement);
    closeIfOpen(alias);
    const std::shared_ptr<datacursor> cursor = construct<datacursor>();
    cursor->initialize();
    cursor->cupdatetable = updateTable;
    cursor->ckeyfield = keyField;
    cursor->set("csqlparserstring", text);
    cursor->selectCommand = text;
    cursor->alias = alias;
    cursor->call("initca");
    if (const cursors::CursorPtr rows = cursor->result())
        WorkAreas::current().select(rows->alias());
    return cursor;
}

namespace kelofunc {

void requeryca(const QString& alias, bool force) {
    datacursor* cursor = datacursor::owning(alias);
    if (!cursor) {
        messageBox("Alias " + alias + " ne postoji !", {.title = "Greška", .icon = BoxIcon::Stop});
        return;
    }
    const cursors::CursorPtr before = cursor->result();
    const bool stoodOnAppended = !before->isPastLast() && before->recordNumber() < 1;
    const cursors::SelectedArea kept(WorkAreas::current().selected());
    cursor->call("requeryca", force);
    const cursors::CursorPtr rows = cursor->result();
    if (rows &&
        (rows->recordCount() == 0 || stoodOnAppended || (!rows->isPastLast() && rows->recordNumber() < 1)))
        rows->goBottom();
}

} // namespace kelofunc

/// Script form: a fifth argument is accepted and not used.
ObjectPtr scriptCrecursorRW(const QString& statement, const QString& keyField, const QString& updateTable,
                            const QString& alias, const Value&) {
    return crecursorRW(statement, keyField, updateTable, alias);
}

KELO_PROCEDURE(crecursor);
/// Opens an updatable result of one base table and returns the data cursor behind it.
KELO_PROCEDURE_AS("crecursorRW", scriptCrecursorRW);
KELO_PROCEDURE_AS("requeryca", kelofunc::requeryca);

} // namespace kelo
