#pragma once

#include "platform/sql/local_sql.h"
#include "platform/tables/table.h"
#include "tests/support/session_test.h"

#include <gmock/gmock.h>

namespace kelo::sql {

using test::errorOf;
using testing::ElementsAre;

/// A session with the free tables robprom (goods movements, tagged by warehouse and date) and artikli.
class SqlTest : public test::SessionTest {
public:
    SqlTest();

    /// Each row of a query's result as its values joined by "|".
    static QStringList rows(const QString& statement, const Arguments& bound = {});
    /// "name type(width,decimals)" for each column.
    static QStringList columns(const tables::Table& result);

    tables::TablePtr robprom;
    tables::TablePtr artikli;
};

} // namespace kelo::sql
