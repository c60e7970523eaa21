#include "platform/sql/connection.h"
#include "platform/sql/translation.h"
#include "platform/tables/transaction.h"
#include "tests/platform/sql/sql_support.h"

namespace kelo::sql {
namespace {

/// How SQLite reads robprom for a condition: "INDEX n:" with the tag's place (0 for a scan), then a letter
/// for each use of a key part (E equal, P leading text, X exact text, L low bound, H high bound) and its
/// number.
QString planFor(const QString& condition) {
    const Statement statement = parseStatement("SELECT id FROM robprom WHERE " + condition);
    const auto* select = std::get_if<Select>(&statement);
    const Translation translation = translateSelect(*select, {});
    sqlite3_stmt* explained = nullptr;
    const QByteArray sql = ("EXPLAIN QUERY PLAN " + translation.sql).toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(connection().handle(), sql.constData(), -1, &explained, nullptr), SQLITE_OK);
    QString plan;
    while (sqlite3_step(explained) == SQLITE_ROW)
        plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(explained, 3)));
    sqlite3_finalize(explained);
    return plan.section("VIRTUAL TABLE ", 1);
}

TEST_F(SqlTest, SearchesByTheLeadingPartsOfAKey) {
    {
        tables::Transaction transaction; // enough rows that a search pays
        for (int i = 0; i < 2000; ++i)
            robprom->append({{1, Value("999")}, {3, Value(QDate(2023, 1, 1).addDays(i % 300))}});
        transaction.commit();
    }
    const std::pair<const char*, const char*> cases[] = {
        {"sifrasklad = '002' AND datdok >= {^2024-03-08}", "INDEX 1:P0L1"},
        {"sifrasklad == '002' AND datdok = {^2024-03-07}", "INDEX 1:X0E1"},
        {"'002' = sifrasklad AND datdok BETWEEN {^2024-01-01} AND {^2024-12-31}", "INDEX 1:P0L1H1"},
        {"sifrasklad < '002'", "INDEX 1:H0"},
        {"sifrasklad LIKE '00%' AND datdok = {^2024-03-07}", "INDEX 1:K0E1"},
        {"sifrasklad LIKE '%2'", "INDEX 0:"}, // no search by a pattern that begins with a wildcard
        {"id = 3", "INDEX 2:E0"},
        {"datdok = {^2024-03-07}", "INDEX 0:"}, // not the leading part
        {"artikl = 'A1'", "INDEX 0:"},
    };
    for (const auto& [condition, plan] : cases)
        EXPECT_EQ(planFor(condition), plan) << condition;

    const QString query = "SELECT id FROM robprom WHERE sifrasklad = '002' AND datdok >= {^2024-03-08}";
    EXPECT_THAT(rows(query), ElementsAre("4"));
    robprom->dropTag("kartica"); // the kept statement plans again
    EXPECT_THAT(rows(query), ElementsAre("4"));
    EXPECT_EQ(planFor("sifrasklad = '002'"), "INDEX 0:");
}

TEST_F(SqlTest, FindsEveryKeyThatBeginsWithATextInACandidateIndex) {
    artikli->createTag({.name = "sifra", .key = "sifra", .candidate = true});
    tables::Transaction transaction;
    for (int i = 0; i < 2000; ++i)
        artikli->append({{0, Value(QString("X%1").arg(i, 4, 10, QChar('0')))}});
    transaction.commit();
    EXPECT_EQ(rows("SELECT sifra FROM artikli WHERE sifra = 'X000' ORDER BY sifra DESC").first(), "X0009");
    EXPECT_EQ(rows("SELECT a.sifra FROM robprom r JOIN artikli a ON a.sifra = 'X000' WHERE r.id = 1").size(),
              10);
    EXPECT_THAT(rows("SELECT sifra FROM artikli WHERE sifra == 'X0001'"), ElementsAre("X0001"));
}

TEST_F(SqlTest, NeverSearchesATagThatLeavesRowsOut) {
    {
        tables::Transaction transaction; // enough rows that a search would pay
        for (int i = 0; i < 2000; ++i)
            robprom->append({{2, Value(QString("X%1").arg(i))}});
        transaction.commit();
    }
    const std::vector<tables::IndexDefinition> partial{
        {.name = "artikl", .key = "artikl", .condition = "ulaz > 5"},
        {.name = "artikl", .key = "artikl", .firstOfEqualKeys = true}};
    for (const tables::IndexDefinition& definition : partial) {
        robprom->createTag(definition);
        EXPECT_EQ(planFor("artikl = 'A1'"), "INDEX 0:") << definition.condition.toStdString();
        EXPECT_THAT(rows("SELECT id FROM robprom WHERE artikl == 'A1' ORDER BY id"), ElementsAre("1", "3"));
        robprom->dropTag("artikl");
    }
    robprom->createTag({.name = "artikl", .key = "artikl"}); // a whole one is searched
    EXPECT_EQ(planFor("artikl = 'A1'"), "INDEX 3:P0");
}

} // namespace
} // namespace kelo::sql
