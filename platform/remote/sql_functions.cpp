// The script's functions for servers: SQLSTRINGCONNECT, SQLEXEC and SQLDISCONNECT. Each reports a failure
// by its result (-1) and leaves the error, with the driver's message, as the session's last one.

#include "platform/cursors/work_areas.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/remote/connections.h"

namespace kelo::remote {
namespace {

/// Runs the step; -1 and the error kept when it fails.
int reported(const std::function<int()>& step) {
    int result = -1;
    if (const std::optional<Error> failure = attempt([&] { result = step(); })) {
        session().errors.last = failure;
        return -1;
    }
    return result;
}

int stringConnect(const QString& connectionString) {
    return reported(
        [&] { return Connections::current().add(std::make_shared<Connection>(connectionString)); });
}

/// 1 when the statement ran; its rows, if it gave any, are in the cursor named `cursorName` ("sqlresult"),
/// which is selected.
int execute(const Value& handle, const QString& statement, const std::optional<QString>& cursorName) {
    return reported([&] {
        Server& server = Connections::current().get(handle);
        const Outcome outcome = server.execute(statement);
        if (outcome.rows)
            cursors::WorkAreas::current().open(outcome.rows, Name(cursorName.value_or("sqlresult")));
        return 1;
    });
}

int disconnect(const Value& handle) {
    return reported([&] {
        if (!handle.isNumber() || !Connections::current().remove(handle.toInt()))
            throw Error(errors::badConnectionHandle, "Ručka veze nije ispravna.");
        return 1;
    });
}

} // namespace

/// Connects to a server by an ODBC connection string and returns the connection's handle, or -1.
KELO_BUILT_IN("SQLSTRINGCONNECT", stringConnect);
/// Runs a statement on a connection, its rows, if any, into a cursor ("sqlresult"); 1, or -1 when it fails.
KELO_BUILT_IN("SQLEXEC", execute);
/// Closes a connection.
KELO_BUILT_IN("SQLDISCONNECT", disconnect);

} // namespace kelo::remote
