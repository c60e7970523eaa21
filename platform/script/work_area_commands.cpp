#include "platform/cursors/export/export.h"
#include "platform/expr/session.h"
#include "platform/script/area_operand.h"

// Opening and closing tables and databases, and choosing the work area.

namespace kelo::script {
namespace {

using cursors::WorkAreas;

struct UseStatement {
    NameOperand table;
    AreaOperand area;
    NameOperand alias;
    NameOperand order;
    bool again = false;
    std::optional<bool> exclusive;

    void run() const {
        WorkAreas& areas = WorkAreas::current();
        if (!table.isGiven()) {
            areas.close(area.area());
            return;
        }
        const cursors::UseOptions options{.area = area.isGiven() ? area.area() : -1,
                                          .alias = alias.evaluate(),
                                          .again = again,
                                          .exclusive = exclusive,
                                          .order = order.evaluate()};
        areas.use(table.evaluate(), options);
    }
};

Action parseUse(Tokens& tokens) {
    UseStatement use;
    if (!tokens.atEnd() && !tokens.at("IN"))
        use.table = NameOperand::parse(tokens);
    while (!tokens.atEnd()) {
        if (tokens.at("IN"))
            use.area = AreaOperand::parseIn(tokens);
        else if (tokens.accept("ALIAS"))
            use.alias = NameOperand::parse(tokens);
        else if (tokens.accept("AGAIN"))
            use.again = true;
        else if (tokens.accept("EXCLUSIVE"))
            use.exclusive = true;
        else if (tokens.accept("SHARED"))
            use.exclusive = false;
        else if (tokens.accept("ORDER")) {
            tokens.accept("TAG");
            use.order = NameOperand::parse(tokens);
        } else
            tokens.fail();
    }
    return [use] { use.run(); };
}

/// Declines anything but a work area, so that the SELECT of a query gets its turn.
Action parseSelect(Tokens& tokens) {
    const AreaOperand area = AreaOperand::parse(tokens);
    if (!tokens.atEnd())
        return {};
    return [area] { WorkAreas::current().select(area.area()); };
}

Action parseOpenDatabase(Tokens& tokens) {
    const NameOperand name = NameOperand::parse(tokens);
    while (tokens.accept("SHARED") || tokens.accept("EXCLUSIVE") || tokens.accept("NOUPDATE")) {
    }
    return [name] { WorkAreas::current().openDatabase(name.evaluate()); };
}

Action parseSetDatabase(Tokens& tokens) {
    const NameOperand name = tokens.atEnd() ? NameOperand() : NameOperand::parse(tokens);
    return [name] { WorkAreas::current().setDatabase(name.evaluate()); };
}

/// CLOSE DATABASES closes the current database and every table; with ALL, every database.
Action parseCloseDatabases(Tokens& tokens) {
    const bool all = tokens.accept("ALL");
    return [all] {
        WorkAreas& areas = WorkAreas::current();
        areas.closeAll();
        if (all)
            areas.closeDatabases();
        else if (areas.currentDatabase())
            areas.closeDatabase(areas.currentDatabase()->name());
    };
}

Action parseCloseTables(Tokens& tokens) {
    tokens.accept("ALL");
    return [] { WorkAreas::current().closeAll(); };
}

Action parseCloseAll(Tokens&) {
    return [] {
        WorkAreas::current().closeAll();
        WorkAreas::current().closeDatabases();
    };
}

/// COPY TO file [TYPE] [OLDER | SDF]: the selected cursor's visible rows into a table or fixed-width text.
Action parseCopyTo(Tokens& tokens) {
    const NameOperand file = NameOperand::parse(tokens);
    tokens.accept("TYPE");
    cursors::ExportFormat format = cursors::ExportFormat::Table;
    if (tokens.accept("OLDER"))
        format = cursors::ExportFormat::OlderTable;
    else if (tokens.accept("SDF"))
        format = cursors::ExportFormat::FixedWidth;
    return [file, format] { cursors::exportCursor(*WorkAreas::current().get(), file.evaluate(), format); };
}

} // namespace

/// Writes the rows of the area to a table or a file of another format.
KELO_COMMAND("COPY TO", parseCopyTo);
/// Opens a table in a work area, or closes the area's table.
KELO_COMMAND("USE", parseUse);
/// Selects a work area by number or alias.
KELO_COMMAND("SELECT", parseSelect);
/// Opens a database container and makes it current.
KELO_COMMAND("OPEN DATABASE", parseOpenDatabase);
/// Makes an open database current.
KELO_COMMAND("SET DATABASE TO", parseSetDatabase);
/// Closes the databases and their tables.
KELO_COMMAND("CLOSE DATABASES", parseCloseDatabases);
/// The same as CLOSE DATABASES.
KELO_COMMAND("CLOSE DATA", parseCloseDatabases);
/// Closes the tables of every work area.
KELO_COMMAND("CLOSE TABLES", parseCloseTables);
/// Closes every table and database.
KELO_COMMAND("CLOSE ALL", parseCloseAll);

} // namespace kelo::script
