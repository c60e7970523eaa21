#include "platform/script/command.h"
#include "platform/sql/local_sql.h"
#include "platform/sql/syntax.h"

// The statements of local SQL in program text. Names that are no column of the query read the program's
// variables and the fields of open cursors.

namespace kelo::script {
namespace {

/// The rest of the statement after its keywords, which must make a whole statement of the dialect.
sql::Statement readStatement(const QString& keywords, Tokens& tokens, QString& text) {
    text = keywords + ' ' + tokens.takeRest();
    return sql::parseStatement(text);
}

Action runStatement(const QString& text) {
    return [text] { sql::execute(text); };
}

Action parseSelect(Tokens& tokens) {
    QString text;
    const sql::Statement statement = readStatement("SELECT", tokens, text);
    // Without FROM it is the command that selects a work area.
    if (std::get<sql::Select>(statement).from.empty())
        return {};
    return runStatement(text);
}

template <const char* keywords>
Action parseChange(Tokens& tokens) {
    QString text;
    readStatement(keywords, tokens, text);
    return runStatement(text);
}

constexpr char insertInto[] = "INSERT INTO";
constexpr char update[] = "UPDATE";
constexpr char deleteFrom[] = "DELETE FROM";

} // namespace

/// Runs a local SQL query into a cursor, a table or an array.
KELO_COMMAND("SELECT", parseSelect);
/// Inserts a row into a table by local SQL.
KELO_COMMAND("INSERT INTO", parseChange<insertInto>);
/// Changes rows of a table by local SQL.
KELO_COMMAND("UPDATE", parseChange<update>);
/// Marks rows of a table for deletion by local SQL.
KELO_COMMAND("DELETE FROM", parseChange<deleteFrom>);

} // namespace kelo::script
