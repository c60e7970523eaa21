/*
 * Keeps the session's open cursors by area number, together with the selected area and the open
 * databases, one of which may be current. Opening goes through use, which finds a table by name,
 * or through open, which takes one already at hand; both first close what the area held. Lookups
 * by alias search the areas, and 0 stands for "no such area" there, as areas count from 1. The
 * selected area may be empty.
 */
#include "platform/cursors/work_areas.h"

#include "platform/core/paths.h"
#include "platform/cursors/cursor_errors.h"
#include "platform/expr/session.h"

namespace kelo::cursors {

WorkAreas& WorkAreas::current() {
    return session().service<WorkAreas>();
}

WorkAreas::WorkAreas() {
    session().fields = this;
}

WorkAreas::~WorkAreas() {
    // The session may be gone by now, or its `fields` may point to another object, which must then
    // stay.
    if (Session::exists() && session().fields == this)
        session().fields = nullptr;
}

void WorkAreas::select(int area) {
    if (area < 0)
        throw Error(errors::badArgument, QString("Radno područje %1 ne postoji.").arg(area));
    // An area with nothing open in it may be selected; 0 picks the lowest free one.
    selected_ = area == 0 ? lowestFree() : area;
}

void WorkAreas::select(const Name& alias) {
    const int area = areaOf(alias);
    if (area == 0)
        throw Error(errors::unknownAlias, QString("Alias %1 nije otvoren.").arg(alias.upper()));
    selected_ = area;
}

int WorkAreas::lowestFree() const {
    // Relies on areas_ being ordered by number: with 1, 2 and 4 in use, the walk stops at 4 and
    // returns 3.
    int area = 1;
    for (auto used = areas_.find(area); used != areas_.end() && used->first == area; ++used)
        ++area;
    return area;
}

CursorPtr WorkAreas::cursorIn(int area) const {
    const auto found = areas_.find(area);
    return found == areas_.end() ? nullptr : found->second;
}

CursorPtr WorkAreas::find(const Name& alias) const {
    return cursorIn(areaOf(alias));
}

// An empty alias means the selected area. Unlike find, this throws when there is no cursor, so
// callers needn't check for null.
CursorPtr WorkAreas::get(const Name& alias) const {
    if (!alias.isEmpty()) {
        if (CursorPtr found = find(alias))
            return found;
        throw Error(errors::unknownAlias, QString("Alias %1 nije otvoren.").arg(alias.upper()));
    }
    if (CursorPtr found = cursorIn(selected_))
        return found;
    throw Error(errors::noTableInArea, "U odabranom radnom području nije otvorena tablica.");
}

int WorkAreas::areaOf(const Name& alias) const {
    const auto found =
        std::ranges::find_if(areas_, [&](const auto& area) { return area.second->alias() == alias; });
    return found == areas_.end() ? 0 : found->first;
}

tables::TablePtr WorkAreas::tableOf(const Name& alias) const {
    const CursorPtr found = find(alias);
    return found ? found->table() : nullptr;
}

std::vector<CursorPtr> WorkAreas::cursors() const {
    std::vector<CursorPtr> all;
    for (const auto& [area, cursor] : areas_)
        all.push_back(cursor);
    return all;
}

CursorPtr WorkAreas::use(const QString& name, const UseOptions& options) {
    // A negative area means the selected one, 0 the lowest free one.
    const int area = options.area < 0 ? selected_ : options.area == 0 ? lowestFree() : options.area;
    close(area); // what USE opens takes the place of what was there, even when the opening fails
    tables::TablePtr table = openTable(name, options.exclusive.value_or(settings().exclusive));
    // Tables are compared by pointer. This area was closed above, so reopening the table it held
    // needs no `again`, and its alias is free too.
    const bool openAlready =
        std::ranges::any_of(areas_, [&](const auto& other) { return other.second->table() == table; });
    if (openAlready && !options.again)
        throw Error(errors::fileOpen, QString("Tablica %1 je već otvorena.").arg(table->name().toUpper()));
    const Name alias = options.alias.isEmpty() ? Name(table->name()) : options.alias;
    if (areaOf(alias) != 0)
        throw Error(errors::aliasInUse, QString("Alias %1 je već u upotrebi.").arg(alias.upper()));
    auto cursor = std::make_shared<Cursor>(std::move(table), alias);
    if (!options.order.isEmpty()) {
        // The order decides which row comes first, so the cursor is moved to the top after setting
        // it.
        cursor->setOrder(options.order);
        cursor->goTop();
    }
    // Stored only now, so an error above leaves the area empty.
    areas_[area] = cursor;
    return cursor;
}

tables::TablePtr WorkAreas::openTable(const QString& name, bool exclusive) {
    const tables::Access access = exclusive ? tables::Access::Exclusive : tables::Access::Shared;
    // "sales!customers" means table customers in database sales. A name that starts with "!" isn't
    // split.
    if (const qsizetype bang = name.indexOf(u'!'); bang > 0) {
        const Name databaseName = name.left(bang).trimmed();
        tables::ContainerPtr database = findDatabase(databaseName);
        if (!database) {
            // openDatabase makes what it opens current; a qualified table name must not change
            // that, so the earlier one is put back.
            const tables::ContainerPtr earlier = database_;
            database = openDatabase(databaseName.key());
            database_ = earlier;
        }
        return database->openTable(name.mid(bang + 1).trimmed(), access);
    }
    // The current database goes before files on the search path.
    if (database_ && database_->hasTable(name))
        return database_->openTable(name, access);
    const QString file = withDefaultExtension(name, "dbf");
    const std::optional<QString> found = findFile(file, settings().searchPath);
    if (!found)
        tables::failNotFound(file);
    return tables::Table::open(*found, access);
}

CursorPtr WorkAreas::open(tables::TablePtr table, const Name& alias) {
    // A cursor with the same alias is replaced in its own area; otherwise the lowest free one is
    // taken. Either way the area becomes selected.
    int area = areaOf(alias);
    if (area == 0)
        area = lowestFree();
    close(area);
    auto cursor = std::make_shared<Cursor>(std::move(table), alias);
    areas_[area] = cursor;
    selected_ = area;
    return cursor;
}

CursorPtr WorkAreas::open(tables::TablePtr table, const Name& alias, int area) {
    if (area == 0)
        area = lowestFree();
    // The alias may be held by the very area being filled, since that is closed next. The
    // selection stays as it was.
    if (const int other = areaOf(alias); other != 0 && other != area)
        throw Error(errors::aliasInUse, QString("Alias %1 je već u upotrebi.").arg(alias.upper()));
    close(area);
    auto cursor = std::make_shared<Cursor>(std::move(table), alias);
    areas_[area] = cursor;
    return cursor;
}

void WorkAreas::close(int area) {
    const CursorPtr cursor = cursorIn(area);
    // If the update throws, the cursor stays in its area with its changes, because the erase comes
    // after.
    if (cursor && cursor->buffering() == Buffering::Row && cursor->hasChanges())
        cursor->update(true, false); // as leaving the row would
    areas_.erase(area);
}

void WorkAreas::close(const Name& alias) {
    if (const int area = areaOf(alias))
        close(area);
}

void WorkAreas::closeAll() {
    // Each close erases an entry, so the loop starts from the first one again instead of keeping
    // an iterator.
    while (!areas_.empty())
        close(areas_.begin()->first);
    selected_ = 1;
}

// Databases

tables::ContainerPtr WorkAreas::openDatabase(const QString& path) {
    const QString file = withDefaultExtension(path, "dbc");
    const std::optional<QString> found = findFile(file, settings().searchPath);
    if (!found)
        tables::failNotFound(file);
    tables::ContainerPtr database = tables::Container::open(*found);
    // A database opened again is only made current, not listed twice.
    if (std::ranges::find(databases_, database) == databases_.end())
        databases_.push_back(database);
    database_ = database;
    return database;
}

void WorkAreas::setDatabase(const Name& name) {
    if (name.isEmpty()) {
        // No database is current then, but those in the list stay open.
        database_ = nullptr;
        return;
    }
    tables::ContainerPtr found = findDatabase(name);
    if (!found)
        throw Error(errors::notFound, QString("Baza podataka %1 nije otvorena.").arg(name.upper()));
    database_ = std::move(found);
}

tables::ContainerPtr WorkAreas::findDatabase(const Name& name) const {
    const auto found = std::ranges::find_if(
        databases_, [&](const tables::ContainerPtr& database) { return Name(database->name()) == name; });
    return found == databases_.end() ? nullptr : *found;
}

void WorkAreas::closeCursorsOf(const tables::ContainerPtr& database) {
    // The areas are collected first because close erases from areas_, which would invalidate the
    // iterator of the loop over it.
    std::vector<int> closing;
    for (const auto& [area, cursor] : areas_) {
        if (cursor->table()->container() == database)
            closing.push_back(area);
    }
    for (int area : closing)
        close(area);
}

void WorkAreas::closeDatabase(const Name& name) {
    const tables::ContainerPtr database = findDatabase(name);
    if (!database)
        return;
    // The cursors go first, while the database is still listed, so that pending row changes are
    // written before it is dropped.
    closeCursorsOf(database);
    std::erase(databases_, database);
    database_ = nullptr;
}

void WorkAreas::closeDatabases() {
    for (const tables::ContainerPtr& database : databases_)
        closeCursorsOf(database);
    databases_.clear();
    database_ = nullptr;
}

// FieldSource

std::optional<Value> WorkAreas::readField(const Name& alias, const Name& field) {
    // A missing cursor gives nothing instead of an error, in contrast to get.
    const CursorPtr cursor = alias.isEmpty() ? cursorIn(selected_) : find(alias);
    return cursor ? cursor->readField({}, field) : std::nullopt;
}

bool WorkAreas::writeField(const Name& alias, const Name& field, const Value& value) {
    const CursorPtr cursor = alias.isEmpty() ? cursorIn(selected_) : find(alias);
    return cursor && cursor->writeField({}, field, value);
}

// SelectedArea

SelectedArea::SelectedArea(const Name& alias) : earlier_(WorkAreas::current().selected()) {
    // The earlier area was noted before this. If the alias is unknown, select throws without
    // changing the selection, so nothing needs restoring.
    WorkAreas::current().select(alias);
}

SelectedArea::SelectedArea(int area) : earlier_(WorkAreas::current().selected()) {
    WorkAreas::current().select(area);
}

SelectedArea::~SelectedArea() {
    // Goes back by number, which works even if that area has been closed meanwhile.
    WorkAreas::current().select(earlier_);
}

} // namespace kelo::cursors
