/*
 * Checks the functions that take SQL select lists apart and build new ones by looking at the text
 * alone. Most cases are tables of input and expected text: splitting and filtering, deriving GROUP
 * BY, wrapping fields in MAX and picking items by name. The results come back in capitals, and
 * many matches are made on pieces of text, so several rows pin down what such a match takes along.
 * The tests with a session use a real cursor and the evaluator.
 */
#include "procs/kelofunc/select_lists.h"

#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/tables/table.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

// Two text arguments and the result; each table below decides what the arguments are.
struct Case {
    QString first;
    QString second;
    QString expected;
};

TEST(SelectLists, AggregatesAndQualifiedFieldsAreToldByTheirText) {
    // Leading blanks and case do not matter, but the bracket must follow the name at once: "SUM
    // (a.x)" is not recognised.
    for (const char* item : {" sum(a.x) as s", "COUNT(*)", "cnt(x)", "Avg(y)", "min(z)", "MAX(r.kol)"})
        EXPECT_TRUE(isaggregate(item)) << item;
    for (const char* item : {"SUM (a.x)", "maximum(x)", "a.x", "countx(y)"})
        EXPECT_FALSE(isaggregate(item)) << item;

    // The first name with a point after it counts. Digits before the point make a number, so 1.25
    // is no field, while "x." is one even with nothing behind it.
    const std::pair<QString, QString> fields[] = {
        {"nvl(r.cijena, 0) + p.pdv", "R.CIJENA"}, // only the first
        {"sum(t.kol) as k", "T.KOL"},
        {"ROUND(x, 1.25)", ""},
        {"1.5", ""},
        {"naziv", ""},
        {"x.", "X."},
    };
    for (const auto& [expression, field] : fields)
        EXPECT_EQ(sqlFildInFunc(expression), field) << expression.toStdString();
}

TEST(SelectLists, ASelectListIsSplitOutsideParenthesesAndFiltered) {
    const struct {
        QString list;
        QString exceptions;
        QString delimiter;
        QString result;
    } cases[] = {
        {"a.x, round(b.y, 2), c.z", "", "", "A.X; ROUND(B.Y, 2); C.Z"},
        {"iif(isnull(a.x), 0, a.x), b.y", "", ",", "IIF(ISNULL(A.X), 0, A.X), B.Y"},
        {"a.x,,b.y", "", "", "A.X;B.Y"},
        {"a.x, round(b.y, 2), c.z", "b.y", "", "A.X; C.Z"},
        {"a.x,0 AS m", "", ",", "A.X,0 AS M"},
        {"a.x,0 AS m", "c.w;", ",", "A.X"},       // with exceptions a constant goes
        {"a.x,b.y", "xa.x", "", "B.Y"},           // "occurs in" is a piece of text
        {"f(a.x)), b.y", "", "", "F(A.X)); B.Y"}, // a stray ")" joins nothing
    };
    for (const auto& [list, exceptions, delimiter, result] : cases)
        EXPECT_EQ(ReturnSqlFildList(list, exceptions, delimiter), result) << list.toStdString();
}

TEST(SelectLists, GroupByTakesThePlainFieldsAndMaxWrapsTheRest) {
    // Aggregates, constants and empty items are left out, then the exceptions.
    const Case groupBy[] = {
        {"r.sifra;sum(r.kol) as k;0 as m;r.naziv", "", "R.SIFRA,R.NAZIV"},
        {"r.sifra;sum(r.kol) as k;0 as m;r.naziv", "r.naziv", "R.SIFRA"},
        {"r.sifra;;count(r.id)", "", "R.SIFRA"},
    };
    for (const auto& [items, exceptions, expected] : groupBy)
        EXPECT_EQ(CreateGroupBy(items, exceptions), expected) << items.toStdString();

    // An item found in the grouped list stays plain and an aggregate is kept as it is. The rest
    // goes into MAX, named by its alias or else its field, so r.naziv becomes MAX(R.NAZIV) AS
    // NAZIV; the constant 1 has neither and gets no name.
    const Case wrapped[] = {
        {"r.sifra, r.naziv, sum(r.kol) as kol", "r.sifra", "R.SIFRA,MAX(R.NAZIV) AS NAZIV,SUM(R.KOL) AS KOL"},
        {"r.sifra as s, p.naziv as pn", "s,", "R.SIFRA AS S,MAX(P.NAZIV) AS PN"},
        {"r.sifra as s, p.naziv as pn", "R.SIFRA AS S,P.NAZIV AS PN", "R.SIFRA AS S,P.NAZIV AS PN"},
        {"r.a, 1", "r.a", "R.A,MAX(1)"},
        {"r.a, r.b", "xr.a,r.b", "R.A,R.B"},
    };
    for (const auto& [list, grouped, expected] : wrapped)
        EXPECT_EQ(MakeAgregate(list, grouped), expected) << list.toStdString();
}

TEST(SelectLists, FieldListsAndNeededItemsMatchPiecesOfText) {
    // `id` goes as well, because ID is a piece of ROBPROMID.
    EXPECT_EQ(fieldListExcept({"robpromid", "id", "sifra", "kol"}, "robpromid"), "SIFRA;KOL");
    EXPECT_EQ(fieldListExcept({"a", "b"}, ""), "A;B");
    EXPECT_EQ(fieldListExcept({"a"}, "a;"), "");

    // Items are chosen by the name after AS and joined with commas, without the blanks around
    // them. The longer name xx does not bring in the item named x.
    const Case needed[] = {
        {"r.sifra AS x;r.naziv as Y;r.kol", "y;", "R.NAZIV AS Y"},
        {"r.kol;a.b", "kol;", "R.KOL"}, // without a name, from the third character
        {"r.a as x; r.b as y", "x;y;", "R.A AS X,R.B AS Y"},
        {"r.a as x", "xx;", ""},
    };
    for (const auto& [items, names, expected] : needed)
        EXPECT_EQ(ifinasstring(items, names), expected) << items.toStdString();
}

class SelectListsInSession : public test::SessionTest {};

TEST_F(SelectListsInSession, TheFieldsOfAnOpenCursorAreListed) {
    using namespace tables;
    Table::create("robprom", {{.name = "robpromid", .type = FieldType::Integer},
                              {.name = "id", .type = FieldType::Integer},
                              {.name = "sifra", .type = FieldType::Character, .width = 3},
                              {.name = "kol", .type = FieldType::Numeric, .width = 12, .decimals = 3}});
    cursors::WorkAreas::current().use("robprom", {.area = 0, .alias = "rp"});
    EXPECT_EQ(evaluate("listapolja('rp', 'RobPromID')"), Value("SIFRA;KOL"));
    // An empty alias means the current cursor.
    EXPECT_EQ(evaluate("listapolja('', 'kol;')"), Value("ROBPROMID;ID;SIFRA"));
    EXPECT_EQ(test::errorOf([] { evaluate("listapolja('nema', '')"); }).number, errors::unknownAlias);
}

TEST_F(SelectListsInSession, EachDatabaseKindHasItsEmptyDate) {
    EXPECT_EQ(evaluate("emptydate()"), Value(QDate()));
    EXPECT_EQ(evaluate("emptydate('zebra')"), Value(QDate()));
    // PostgreSQL gets the first day of year 1. MSSQL and ZE give false, so a caller cannot count
    // on a date coming back.
    EXPECT_EQ(evaluate("emptydate('PGSQL')"), Value(QDate(1, 1, 1)));
    EXPECT_EQ(evaluate("emptydate('MSSQL')"), Value(false));
    EXPECT_EQ(evaluate("emptydate('ZE')"), Value(false));
}

} // namespace
} // namespace kelo
