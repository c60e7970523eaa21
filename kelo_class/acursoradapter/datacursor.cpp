/*
 * Assembles a SELECT from clause properties, fills a result cursor with it, and derives from the
 * base table the lists that say which fields go back. Initialising chooses the connection, builds
 * the update lists and then fills, in that order: the connection type decides where the columns
 * are read, and the fill uses the update lists to decide which date-times keep their type. Each
 * object also enters itself in a list held by the session, through which the owner of an open
 * result is found.
 */
#include "kelo_class/acursoradapter/datacursor.h"

#include "kelo_class/acursoradapter/statement_clauses.h"
#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/remote/column_types.h"
#include "platform/ui/message_box.h"
#include "procs/kelofunc/connection_string.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/dialect.h"
#include "procs/kelofunc/failed_fill.h"
#include "procs/kelofunc/query_time_log.h"

#include <QPointer>

namespace kelo {
namespace {

using cursors::WorkAreas;

/// The data cursors of the session, so that one is found by the alias of its result.
struct DataCursors {
    std::vector<QPointer<datacursor>> all;
};

DataCursors& dataCursors() {
    return session().service<DataCursors>();
}

/// The name property of the marker that a data environment sets on the cursors that it opens.
constexpr auto setupMarker = "SetupMarker";

void showDeveloperError(const QString& text) {
    messageBox(text, {.title = "Greška", .icon = BoxIcon::Stop});
}

} // namespace

datacursor::datacursor() {
    alias = "cursor1";
    dataSourceType = "Native";
    fetchSize = -1;
    dataCursors().all.emplace_back(this);
}

datacursor::~datacursor() {
    // The list belongs to the session, so it is touched only while one exists. The entry still
    // points to this object here, because a QPointer is cleared later, in the destructor of
    // QObject; emptied entries are dropped along with it.
    if (Session::exists())
        std::erase_if(dataCursors().all,
                      [this](const QPointer<datacursor>& cursor) { return !cursor || cursor == this; });
}

// Compares the open cursor itself, not the alias text: a data cursor with the same alias whose
// result is no longer the one open there does not match.
datacursor* datacursor::owning(const QString& alias) {
    const cursors::CursorPtr open = WorkAreas::current().find(Name(trimmed(alias)));
    if (!open)
        return nullptr;
    for (const QPointer<datacursor>& cursor : dataCursors().all) {
        if (cursor && !cursor->isReleased() && cursor->result() == open)
            return cursor;
    }
    return nullptr;
}

// Keeps one step back: after "a=1", "b=2" and "c=3" the earlier value is "b=2". Assigning the same
// text twice makes both equal.
void datacursor::setWhere(const QString& text) {
    clastwhere = where_;
    where_ = text;
}

void datacursor::setHaving(const QString& text) {
    clasthaving = having_;
    having_ = text;
}

void datacursor::setOrderBy(const QString& text) {
    clastorderby = orderBy_;
    orderBy_ = text;
}

void datacursor::setSqlParserString(const QString& text) {
    call("sqlparser", text);
    sqlParserString_ = text;
}

QString datacursor::removechr13(const QString& text) {
    return RemoveChr13(text);
}

void datacursor::sqlparser(const QString& statement) {
    const StatementClauses clauses = parseStatement(statement);
    // The message does not stop the split; the clauses found are taken over all the same.
    if (clauses.unpairedQuote)
        messageBox(" Greška neparan broj navodnika !");
    cselect = clauses.select;
    cfrom = clauses.from;
    // The setters are used so that the earlier clauses are kept. A statement without a where
    // clause empties the current one and moves the old text to `clastwhere`.
    setWhere(clauses.where);
    setHaving(clauses.having);
    cgroupby = clauses.groupBy;
    setOrderBy(clauses.orderBy);
    climit = clauses.limit;
    cfieldwithdlimit = upper(clauses.fieldsWithDelimiter);
}

// Connection

void datacursor::chooseConnection() {
    // Empty optional: no database was switched. An optional holding an empty name: a switch was
    // made while no database was current. initca tells the two apart when it puts the earlier one
    // back.
    earlierDatabase_.reset();
    WorkAreas& areas = WorkAreas::current();
    auto makeCurrent = [&](const QString& database) {
        const tables::ContainerPtr& current = areas.currentDatabase();
        earlierDatabase_ = current ? current->name() : QString();
        areas.setDatabase(Name(database));
    };
    Object* settings = sessionObject();
    const Value kind = settings ? settings->get("nconectiontype") : Value();
    const Value source = settings ? settings->get("cdatasource") : Value();
    // The session object's settings take precedence over the cursor's own. Once they hold a number
    // and a source, the branches below are not tried, so a type other than 1 or 2 leaves the
    // properties as they were.
    if (kind.isNumber() && !source.isEmpty()) {
        if (kind.toInt() == 1) {
            nconectiontype = 1;
            dataSourceType = "NATIVE";
            cdatasource = trimmed(source.isText() ? source.text() : QString());
            tag = cdatasource.text();
            makeCurrent(tag);
        } else if (kind.toInt() == 2) {
            nconectiontype = 2;
            dataSourceType = "ODBC";
            cdatasource = source;
            const Value connectionString = settings->get("cconnectionstring");
            tag = connectionString.isText() ? connectionString.text() : QString();
            dataSource = source;
        }
    } else if (nconectiontype == 1) {
        dataSourceType = "NATIVE";
        if (!cdatasource.isEmpty() && cdatasource.isText()) {
            tag = cdatasource.text();
            makeCurrent(trimmed(tag));
        }
    } else if (nconectiontype == 2) {
        dataSourceType = "ODBC";
        tag = cconnectionstring;
    }
    // The PostgreSQL name must match in full, braces included, while for SQL Server the first ten
    // characters decide, so "SQL Server Native Client" counts as MSSQL. Any other driver leaves
    // `cdriver` unchanged.
    if (nconectiontype == 2) {
        const QString driver = upper(trimmed(GetConnStringParam(tag, "driver")));
        if (driver == u"{POSTGRESQL ANSI}")
            cdriver = "POSTGRESQL";
        else if (driver.left(10) == u"SQL SERVER")
            cdriver = "MSSQL";
    }
}

void datacursor::initca() {
    chooseConnection();
    if (cselect.isEmpty())
        return;
    if (cfrom.isEmpty())
        showDeveloperError("Properties *CFROM* je prazan!");
    // A base table without a key field still gets its column names and schema built; only the
    // update lists stay empty.
    if (!ckeyfield.isEmpty() && cupdatetable.isEmpty())
        showDeveloperError("Properties *CUPDATETABLE* je prazan!");
    else if (!cupdatetable.isEmpty())
        call("buildautoupdate", cupdatetable);
    call("requeryca");
    if (earlierDatabase_) {
        WorkAreas::current().setDatabase(Name(*earlierDatabase_));
        earlierDatabase_.reset();
    }
}

// The marker makes one of two successive calls skip the fill. After AutoOpen it is 1: the first
// Init fills and sets 2, the second sets 0 and returns at once. With 0 each call fills.
bool datacursor::Init() {
    if (!hasProperty(setupMarker))
        AddProperty(setupMarker, 0);
    const Value marker = get(setupMarker);
    if (marker == Value(2)) {
        set(setupMarker, 0);
        return true;
    }
    const bool initialised = RemoteCursor::Init();
    call("initca");
    if (marker == Value(1))
        set(setupMarker, 2);
    return initialised;
}

// Adds the marker only when it is absent, so a call after Init changes nothing.
void datacursor::AutoOpen() {
    if (!hasProperty(setupMarker))
        AddProperty(setupMarker, 1);
}

// Base table

void datacursor::withLocalTable(const QString& table, const std::function<void(cursors::Cursor&)>& read) {
    const cursors::SelectedArea kept(WorkAreas::current().selected());
    // A name of its own lets the table be opened again beside an area that already has it open.
    const QString alias = uniqueName();
    const cursors::CursorPtr opened =
        WorkAreas::current().use(table, {.area = 0, .alias = Name(alias), .again = true, .exclusive = false});
    // Closes the area even when the reader throws. Being declared after `kept`, it is destroyed
    // first, so the area is closed before the guard on the selection ends.
    struct Closed {
        Name alias;
        ~Closed() { WorkAreas::current().close(alias); }
    } closed{Name(alias)};
    read(*opened);
}

tables::Fields datacursor::baseTableFields(const QString& table) {
    if (!isLocal())
        return server().columnsOf(table);
    tables::Fields fields;
    withLocalTable(table, [&](cursors::Cursor& opened) { fields = opened.layout().fields(); });
    return fields;
}

// For the table "roba" with the fields sifra and naziv the name list is "sifra roba.sifra,naziv
// roba.naziv" and the updatable list "sifra,naziv".
void datacursor::buildautoupdate(const QString& table) {
    const tables::Fields fields = baseTableFields(table);
    QStringList names;
    QStringList columns;
    for (const tables::Field& field : fields) {
        names << field.name + u' ' + table + u'.' + field.name;
        columns << field.name;
    }
    csqlnamelist = names.join(u',');
    tables = table;
    cursorSchema = remote::schemaText(fields);
    keyFieldList = ckeyfield;
    updateNameList = ckeyfield.isEmpty() ? QString() : csqlnamelist;
    updatableFieldList = ckeyfield.isEmpty() ? QString() : columns.join(u',');
}

// Fill

QString datacursor::resultSchema() const {
    tables::Fields fields = result()->layout().fields();
    // Without a key field no field goes back, so every date-time of the result becomes a date.
    const QStringList updatable = keyFieldList.isEmpty() ? QStringList() : updatableFieldList.split(u',');
    for (tables::Field& field : fields) {
        const bool goesBack = std::ranges::any_of(
            updatable, [&](const QString& name) { return sameName(trimmed(name), field.name); });
        if (field.type == tables::FieldType::DateTime && !goesBack)
            field.type = tables::FieldType::Date;
    }
    return remote::schemaText(fields);
}

// The first pass brings no rows and shows which columns the statement yields; the schema is
// written from them before the second pass brings the rows. `noData` gets its earlier value back
// in between, so a cursor set to stay without rows does so.
void datacursor::twoPassFill(bool schemaOnSecondPass) {
    const kelo::CursorFill fill{selectCommand, name(), alias};
    auto filled = [this](bool useSchema, bool withoutRows) {
        // A false result is turned into an error, the last one recorded if there is one, so that
        // fillOrEnd sees both kinds of failure alike.
        if (!CursorFill(useSchema, withoutRows))
            throw session().errors.last.value_or(Error(errors::internal, "Punjenje nije uspjelo."));
    };
    const bool wasWithoutRows = noData;
    noData = true;
    fillOrEnd(fill, [&] { filled(false, true); });
    cursorSchema = resultSchema();
    noData = wasWithoutRows;
    fillOrEnd(fill, [&] { filled(schemaOnSecondPass, false); });
}

bool datacursor::requeryca(bool forcefill) {
    // The same flag guards the use of `*start` below, so `writelog` must not be switched on during
    // the fill.
    const std::optional<Decimal> start = writelog ? std::optional(secondsNow()) : std::nullopt;
    StatementClauses clauses;
    clauses.select = cselect;
    clauses.from = cfrom;
    clauses.where = where_;
    clauses.having = having_;
    clauses.groupBy = cgroupby;
    clauses.orderBy = orderBy_;
    clauses.limit = climit;
    const QString statement = assembleStatement(
        clauses, {.defaultWhere = cdefaultwhere, .marker = lq5marker, .havingFiltersOutput = !isLocal()});
    selectCommand = removelyndatabase(removechr13(statement));

    const cursors::CursorPtr open = WorkAreas::current().find(Name(trimmed(alias)));
    // Refreshing in place needs the open cursor to be this object's own result; a foreign cursor
    // under the alias leads to the two passes.
    if (open && !forcefill && open == result()) {
        fillOrEnd({selectCommand, name(), alias}, [this] {
            if (!CursorRefresh())
                throw session().errors.last.value_or(Error(errors::internal, "Osvježavanje nije uspjelo."));
        });
    } else {
        // The second pass goes without the schema only for a local cursor whose alias is already
        // open; a remote one uses it each time.
        twoPassFill(!open || !isLocal());
    }
    if (writelog) {
        appendToQueryTimeLog({.objectName = name(),
                              .alias = alias,
                              .statement = selectCommand,
                              .start = *start,
                              .end = secondsNow(),
                              .rows = result() ? result()->recordCount() : 0});
    }
    return true;
}

KELO_CLASS(datacursor);

} // namespace kelo
