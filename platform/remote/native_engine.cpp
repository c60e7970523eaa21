/*
 * Passes selects, descriptions and change commands straight on to the local SQL engine, whose
 * results and errors reach the caller unchanged.
 */
#include "platform/remote/native_engine.h"

#include "platform/sql/local_sql.h"

namespace kelo::remote::native {

tables::TablePtr select(const QString& statement) {
    return sql::select(statement);
}

tables::Fields describe(const QString& statement) {
    return sql::describe(statement);
}

qint64 execute(const QString& statement, const Arguments& bound) {
    return sql::execute(statement, bound);
}

} // namespace kelo::remote::native
