#pragma once

#include "platform/cursors/cursor.h"
#include "platform/expr/object.h"
#include "platform/remote/connection.h"

// The updatable remote cursor: a cursor filled from SQL text, over the local database engine or an ODBC
// connection, whose buffered changes go back to one base table.
//
// Terms. The result is the cursor under `Alias` that the last fill made. It is attached while this object
// sends its changes: the platform's buffered table update (TABLEUPDATE) then runs the insert, update and
// delete commands of every buffered row, all or none, and raises the events around each. `CursorDetach`
// lets the result go: it stays open under its alias, and nothing written into it reaches the database.
//
// Invariants.
//  1. Values reach the server as bound parameters only; an update sets only the fields that changed.
//  2. While a row's commands and events run, that row is the current row of the alias; whatever an event
//     writes into it (a new key) is kept in the cursor when the update succeeds.
//  3. A failed command leaves every buffered row as it was, and on a server undoes the rows already sent.
//  4. A fill or refresh that fails returns false and leaves its error as the session's last one.
//
// Events, called by name so that a derived class overrides them:
//   BeforeCursorUpdate(rows, force)
//   BeforeInsert(fieldStates, force, @insertCommand)
//   AfterInsert(fieldStates, force, insertCommand, ok)
//   BeforeUpdate(fieldStates, force, @updateCommand)
//   AfterUpdate(fieldStates, force, kind, updateCommand, deleteCommand, ok)
//   BeforeDelete(fieldStates, force, @deleteCommand)
//   AfterDelete(fieldStates, force, deleteCommand, ok)
// `fieldStates` is the deletion mark's state followed by each field's, as GETFLDSTATE(-1) gives them.

namespace kelo::errors {
constexpr int uncommittedChanges = 1545;
constexpr int updateConflict = 1585;
} // namespace kelo::errors

namespace kelo::remote {

class RemoteCursor : public Object {
    Q_OBJECT
    /// The statement that a fill runs, in the back end's dialect, with `?name` parameters.
    Q_PROPERTY(QString SelectCmd MEMBER selectCommand)
    Q_PROPERTY(QString Alias MEMBER alias)
    /// Fill with the columns alone.
    Q_PROPERTY(bool NoData MEMBER noData)
    /// "name C(10,0),…": the fields of the result when a fill is told to use it.
    Q_PROPERTY(QString CursorSchema MEMBER cursorSchema)
    /// The base table that changes go to.
    Q_PROPERTY(QString Tables MEMBER tables)
    Q_PROPERTY(QString KeyFieldList MEMBER keyFieldList)
    /// "field table.column,…".
    Q_PROPERTY(QString UpdateNameList MEMBER updateNameList)
    Q_PROPERTY(QString UpdatableFieldList MEMBER updatableFieldList)
    Q_PROPERTY(bool SendUpdates MEMBER sendUpdates)
    /// "NATIVE" (the local database engine) or "ODBC".
    Q_PROPERTY(QString DataSourceType MEMBER dataSourceType)
    /// The handle of the ODBC connection.
    Q_PROPERTY(kelo::Value DataSource MEMBER dataSource)
    /// -1: every row at once. Every fill reads all of its rows (in blocks), whatever this says.
    Q_PROPERTY(int FetchSize MEMBER fetchSize)

public:
    RemoteCursor();
    ~RemoteCursor() override;

    QString selectCommand;
    QString alias;
    bool noData = false;
    QString cursorSchema;
    QString tables;
    QString keyFieldList;
    QString updateNameList;
    QString updatableFieldList;
    bool sendUpdates = true;
    QString dataSourceType = "NATIVE";
    Value dataSource;
    int fetchSize = -1;

    /// Runs `SelectCmd` into a new result under `Alias`, in place of one that is open there, and selects it.
    /// With `useSchema` its fields are those of `CursorSchema`; with `withoutRows` (or `NoData`) it has none.
    Q_INVOKABLE bool CursorFill(bool useSchema = false, bool withoutRows = false);
    /// Runs `SelectCmd` again into the result, keeping its fields, and puts the pointer on the first row.
    /// Buffered changes are error 1545.
    Q_INVOKABLE bool CursorRefresh();
    /// Lets the result go, as described above.
    Q_INVOKABLE bool CursorDetach();

    /// The result while it is attached; null otherwise.
    cursors::CursorPtr result() const { return result_.lock(); }
    /// The server of an ODBC cursor; error 1466 without one.
    Server& server() const;
    bool isNative() const;

    // The events do nothing here.
    Q_INVOKABLE void BeforeCursorUpdate(int, bool) {}
    Q_INVOKABLE void BeforeInsert(const QString&, bool, kelo::Value&) {}
    Q_INVOKABLE void AfterInsert(const QString&, bool, const QString&, bool) {}
    Q_INVOKABLE void BeforeUpdate(const QString&, bool, kelo::Value&) {}
    Q_INVOKABLE void AfterUpdate(const QString&, bool, int, const QString&, const QString&, bool) {}
    Q_INVOKABLE void BeforeDelete(const QString&, bool, kelo::Value&) {}
    Q_INVOKABLE void AfterDelete(const QString&, bool, const QString&, bool) {}

protected:
    void dispose() override;

private:
    class Writer;
    tables::TablePtr fetch(bool useSchema, bool withoutRows, const std::optional<tables::Fields>& fields);

    std::weak_ptr<cursors::Cursor> result_;
    std::shared_ptr<Writer> writer_;
};

} // namespace kelo::remote
