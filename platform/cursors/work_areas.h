#pragma once

#include "platform/cursors/cursor.h"
#include "platform/tables/container.h"

// The work areas of a session: numbered places for cursors, each with an alias, one of them selected; and
// the open databases, one of them current. Expressions read the cursors' fields through it.

namespace kelo::cursors {

/// How USE opens a table.
struct UseOptions {
    int area = -1;                 ///< -1: the selected area; 0: the lowest free one
    Name alias;                    ///< empty: the table's name
    bool again = false;            ///< a further cursor on a table that is open already
    std::optional<bool> exclusive; ///< nothing: as the setting `exclusive` says
    QString order;                 ///< a tag to start with, on its first row
};

class WorkAreas final : public FieldSource {
public:
    /// The session's work areas. Making them makes them the session's source of fields.
    static WorkAreas& current();

    WorkAreas();
    ~WorkAreas() override;
    WorkAreas(const WorkAreas&) = delete;
    WorkAreas& operator=(const WorkAreas&) = delete;

    /// Areas count from 1; 1 is selected at first.
    int selected() const { return selected_; }
    void select(int area);
    /// Error 13 for an alias that is not open.
    void select(const Name& alias);
    int lowestFree() const;

    /// Null when nothing is open there.
    CursorPtr cursorIn(int area) const;
    /// Null when the alias is not open.
    CursorPtr find(const Name& alias) const;
    /// The cursor of the alias, or of the selected area when the alias is empty. Error 13 for an alias that
    /// is not open, 52 when the selected area is empty.
    CursorPtr get(const Name& alias = {}) const;
    /// 0 when the alias is not open.
    int areaOf(const Name& alias) const;
    /// The table behind an alias; null when the alias is not open.
    tables::TablePtr tableOf(const Name& alias) const;
    /// The open cursors, by area.
    std::vector<CursorPtr> cursors() const;

    /// USE: opens a table in an area, in place of what was there, and selects that area when it was the
    /// selected one. `name` is "database!table", a table of the current database, or a file (found on the
    /// search path). An alias that is open in another area is error 24; a table open already, without
    /// `again`, is error 3.
    CursorPtr use(const QString& name, const UseOptions& options = {});
    /// Puts a table (a query's result, a remote fetch, a file's) in a cursor under the alias and selects it:
    /// in the alias's area when it is open, in place of what is there, else in the lowest free area.
    CursorPtr open(tables::TablePtr table, const Name& alias);
    /// The same in a given area (0: the lowest free one), in place of what is there; the selection stays. An
    /// alias that is open in another area is error 24.
    CursorPtr open(tables::TablePtr table, const Name& alias, int area);
    /// Leaves the area free. A row that row buffering holds is updated first, without force, and the area
    /// stays open when that fails; what table buffering holds is lost.
    void close(int area);
    void close(const Name& alias);
    void closeAll();

    // Databases

    /// Opens a container, or finds it when it is open, and makes it current.
    tables::ContainerPtr openDatabase(const QString& path);
    /// SET DATABASE TO: error 1 for one that is not open; empty for none.
    void setDatabase(const Name& name);
    /// Null when none is current.
    const tables::ContainerPtr& currentDatabase() const { return database_; }
    const std::vector<tables::ContainerPtr>& databases() const { return databases_; }
    /// Null when it is not open.
    tables::ContainerPtr findDatabase(const Name& name) const;
    /// Closes a database with the cursors of its tables; no database is current afterwards. Nothing happens
    /// when it is not open.
    void closeDatabase(const Name& name);
    /// Closes the open databases with their tables' cursors.
    void closeDatabases();

    // FieldSource: an alias names its cursor's field; a bare name is a field of the selected cursor.
    std::optional<Value> readField(const Name& alias, const Name& field) override;
    bool writeField(const Name& alias, const Name& field, const Value& value) override;

    /// The table that USE would open for the name, without a cursor: error 1 when there is none.
    tables::TablePtr openTable(const QString& name, bool exclusive);

    /// See `Cursor::probing`.
    Cursor* probing = nullptr;

private:
    void closeCursorsOf(const tables::ContainerPtr& database);

    std::map<int, CursorPtr> areas_;
    int selected_ = 1;
    std::vector<tables::ContainerPtr> databases_;
    tables::ContainerPtr database_;
};

/// The cursor of an alias in the session's work areas, as `WorkAreas::get`.
inline CursorPtr cursorOf(const Name& alias = {}) {
    return WorkAreas::current().get(alias);
}

/// Selects a work area and selects the earlier one again at the end of the scope.
class [[nodiscard]] SelectedArea {
public:
    explicit SelectedArea(const Name& alias);
    explicit SelectedArea(int area);
    ~SelectedArea();
    SelectedArea(const SelectedArea&) = delete;
    SelectedArea& operator=(const SelectedArea&) = delete;

private:
    int earlier_;
};

} // namespace kelo::cursors
