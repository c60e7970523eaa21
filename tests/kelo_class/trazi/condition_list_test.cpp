/*
 * Checks how typed search values become conditions on a cursor's fields. A list made from the
 * cursor has a row per searchable field; add() checks and stores a value, and the list then gives
 * the same condition in two forms, an expression for a local filter and SQL text with bound
 * values. The tests run both forms over the same four goods and expect the same rows. Each test
 * changes a copy of the fixture's list, so no condition carries over between cases.
 */
#include "kelo_class/trazi/condition_list.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/table.h"
#include "tests/support/screen_driver.h"

namespace kelo::trazi {
namespace {

// One entry as a user makes it: the field, the operator and the raw text, not yet checked or
// converted.
struct Typed {
    const char* field;
    const char* op;
    QString value;
};

class Conditions : public test::ScreenTest {
protected:
    Conditions() {
        // The rows sit on the edges the cases test: amounts 0.99, 1, 5 and 5.01 around a range of
        // 1 to 5, an empty date, names in mixed case, and one name that starts with a letter
        // outside ASCII.
        execScript(R"(CREATE CURSOR roba (naziv C(12), opis M, kolicina N(8,2), datum D, aktivan L, slika G)
            INSERT INTO roba VALUES ('ABC', 'Mala abeceda', 1, {^2024-03-01}, .T., '')
            INSERT INTO roba VALUES ('box', 'kutija', 5, {^2024-03-15}, .F., '')
            INSERT INTO roba VALUES ('Čaša', 'staklo', 5.01, {^2024-04-01}, .T., '')
            INSERT INTO roba VALUES ('DAB', 'ab', 0.99, {}, .F., ''))");
        list = ConditionList::ofCursor(*cursors::cursorOf("roba"));
    }

    // Finds the list row by field name, so the tests don't depend on row numbers. An unknown name
    // marks the test as failed and returns 0, a valid index, so the caller can run on.
    int rowOf(const QString& field) const {
        for (int index = 0; index < list.size(); ++index) {
            if (list.row(index).name == field)
                return index;
        }
        ADD_FAILURE() << "no row for " << field.toStdString();
        return 0;
    }

    // Works on a copy of the list. add() returns a refusal or nothing, so an accepted value reads
    // as false.
    ConditionList with(std::initializer_list<Typed> typed) {
        ConditionList conditions = list;
        for (const Typed& each : typed)
            EXPECT_FALSE(conditions.add(rowOf(each.field), each.op, each.value)) << each.value.toStdString();
        return conditions;
    }

    /// The names of the rows that the filter keeps, in record order.
    static QString kept(const QString& condition) {
        const cursors::CursorPtr cursor = cursors::cursorOf("roba");
        cursor->setFilter(condition);
        QStringList names;
        for (cursor->goTop(); !cursor->isPastLast(); cursor->skip())
            names.append(cursor->value(0).text().trimmed());
        // Takes the filter off again, so the next case starts from all four goods.
        cursor->setFilter({});
        return names.join(u',');
    }

    /// The same rows, as SQL with bound values selects them.
    static QString selected(const SqlCondition& condition) {
        // The text holds placeholders and the values travel beside it, in the order of the
        // placeholders.
        const auto table = sql::select("SELECT naziv FROM roba WHERE " + condition.text, condition.values);
        auto cursor = std::make_shared<cursors::Cursor>(table, "odabrano");
        QStringList names;
        for (cursor->goTop(); !cursor->isPastLast(); cursor->skip())
            names.append(cursor->value(0).text().trimmed());
        return names.join(u',');
    }

    ConditionList list;
};

TEST_F(Conditions, ListHasARowPerFieldButTheGeneralOne) {
    QStringList rows;
    for (const ConditionRow& row : list.rows())
        rows.append(row.caption + u':' + QChar(row.type));
    // Six fields give five rows, as the general field slika can't be compared. Its kind has no
    // operators either, as the last check shows.
    EXPECT_EQ(rows.join(u' '), "NAZIV:C OPIS:M KOLICINA:N DATUM:D AKTIVAN:L");
    EXPECT_EQ(operatorsFor(FieldKind::Logical)->operators, (QStringList{"=", "<>"}));
    EXPECT_FALSE(operatorsFor(FieldKind::Logical)->firstChosen);
    EXPECT_EQ(operatorsFor(kindOf('Y'))->operators.last(), "Between");
    EXPECT_EQ(operatorsFor(kindOf('M'))->operators.last(), "$");
    EXPECT_FALSE(operatorsFor(kindOf('G')));
}

TEST_F(Conditions, AddChecksTheValueAndStoresAConstantOfTheFieldsType) {
    const struct {
        const char* field;
        const char* op;
        QString typed;
        std::optional<Refusal> refusal;
        QString shown; // what the list shows afterwards
    } cases[] = {
        {"naziv", "Between", "a", Refusal::BetweenNeedsOneComma, ""},
        {"naziv", "Between", "a,b,c", Refusal::BetweenNeedsOneComma, ""},
        {"naziv", "=", "  'čaj\"  ", {}, "čaj"},
        {"naziv", "Between", "a,c", {}, "a,c"},
        {"aktivan", "=", "x", Refusal::NotLogical, ""},
        {"aktivan", "=", ".T.", Refusal::NotLogical, ""},
        {"aktivan", "<>", "f", {}, ".F."},
        {"kolicina", "=", "12,5", Refusal::NotNumber, ""},
        {"kolicina", "=", "1e3", Refusal::NotNumber, ""},
        {"kolicina", ">", "-12.5", {}, "-12,5"},
        {"kolicina", "Between", "1,x", Refusal::NotNumber, ""},
        {"kolicina", "Between", " 1 , 5 ", {}, "1,5"},
        {"kolicina", "=", QString(60, u'9'), {}, QString(60, u'9')},
        {"datum", ">=", "07/03/2024", {}, "07.03.2024"},
        {"datum", "Between", "{01/03/2024},31/03/2024", {}, "01.03.2024,31.03.2024"},
        {"datum", "=", "31/02/2024", {}, "31/02/2024"},
    };
    // Texts lose outer blanks and quotes, numbers are typed with a point and shown with a comma,
    // and dates may stand in braces. A refusal leaves the row without value or operator. The date
    // 31/02/2024 is accepted and shown as typed; it fails later, when a condition is built from
    // it.
    for (const auto& example : cases) {
        SCOPED_TRACE(example.typed.toStdString());
        ConditionList conditions = list;
        const int index = rowOf(example.field);
        EXPECT_EQ(conditions.add(index, example.op, example.typed), example.refusal);
        EXPECT_EQ(conditions.row(index).shownValue(), example.shown);
        EXPECT_EQ(conditions.row(index).op(), example.refusal ? "" : example.op);
    }
}

TEST_F(Conditions, EmptyValueRemovesTheRowsCondition) {
    ConditionList conditions = with({{"naziv", "=", "ab"}, {"datum", "=", "01/03/2024"}});
    // Blanks count as empty, and so does a date mask with nothing but its slashes. Neither is a
    // refusal, so add() returns nothing.
    EXPECT_FALSE(conditions.add(rowOf("naziv"), "=", "   "));
    EXPECT_TRUE(conditions.hasConditions());
    EXPECT_FALSE(conditions.add(rowOf("datum"), "=", "  /  /    "));
    EXPECT_FALSE(conditions.hasConditions());
    EXPECT_EQ(conditions.localCondition(Join::All, false), "");
}

TEST_F(Conditions, ConditionKeepsTheRowsThatMeetItLocallyAndInSql) {
    const struct {
        std::vector<Typed> typed;
        Join join;
        bool matchCase;
        QString rows;
    } cases[] = {
        {{{"naziv", "=", "ab"}}, Join::All, false, "ABC"},
        {{{"naziv", "=", "ab"}}, Join::All, true, ""},
        {{{"naziv", "Between", "a,c"}}, Join::All, false, "ABC,box"},
        {{{"naziv", "$", "ab"}}, Join::All, false, "ABC,DAB"},
        {{{"naziv", "=", "čaša"}}, Join::All, false, "Čaša"},
        {{{"naziv", "<>", "b"}}, Join::All, false, "ABC,Čaša,DAB"},
        {{{"opis", "$", "ab"}}, Join::All, false, "ABC,DAB"},
        {{{"opis", "$", "Ab"}}, Join::All, false, ""},
        {{{"kolicina", "Between", "1,5"}}, Join::All, false, "ABC,box"},
        {{{"kolicina", ">", "5"}}, Join::All, false, "Čaša"},
        {{{"kolicina", "<", "-1"}}, Join::All, false, ""},
        {{{"datum", "Between", "01/03/2024,15/03/2024"}}, Join::All, false, "ABC,box"},
        {{{"aktivan", "=", "t"}, {"kolicina", ">=", "5"}}, Join::All, false, "Čaša"},
        {{{"aktivan", "=", "t"}, {"kolicina", ">=", "5"}}, Join::Any, false, "ABC,box,Čaša"},
    };
    // Equality on text compares the beginning, so "ab" finds ABC when case is ignored and nothing
    // when it counts. Between includes both limits: 1 and 5 stay, 0.99 and 5.01 go. The memo opis
    // keeps its case even when case is ignored, so "Ab" finds nothing there while "ab" finds two
    // rows.
    for (const auto& example : cases) {
        ConditionList conditions = list;
        for (const Typed& each : example.typed)
            ASSERT_FALSE(conditions.add(rowOf(each.field), each.op, each.value));
        const QString local = conditions.localCondition(example.join, example.matchCase);
        SCOPED_TRACE(local.toStdString());
        EXPECT_EQ(kept(local), example.rows);
        // Both forms must agree; a change to one that the other doesn't follow shows up here.
        EXPECT_EQ(selected(conditions.sqlCondition(example.join, example.matchCase)), example.rows);
    }
}

TEST_F(Conditions, TypedTextStaysAValue) {
    // Quotes are taken out of texts; what is left is compared, never run.
    const QString attempt = "x' OR .T. OR 'x";
    // The second text would close a bracketed literal early if it were put between brackets as it
    // is.
    ConditionList conditions = with({{"naziv", "=", attempt}, {"opis", "=", "]+[a"}});
    EXPECT_EQ(kept(conditions.localCondition(Join::Any, false)), "");
    const SqlCondition sql = conditions.sqlCondition(Join::Any, false);
    EXPECT_FALSE(sql.text.contains("OR .T."));
    // The name is raised to upper case because case is ignored, and its quotes are gone; the
    // memo's text is passed as typed.
    EXPECT_EQ(sql.values, (Arguments{"X OR .T. OR X", "]+[a"}));

    // Each literal is evaluated and must give back its own value. The first text holds both quotes
    // and brackets, so no single kind of delimiter fits around it.
    for (const Value& value :
         {Value("it's \"so\" [x]"), Value(-1.25_d), Value(QDate(2024, 2, 29)), Value(QDate()), Value(true)})
        EXPECT_EQ(evaluate(literalOf(value)), value) << literalOf(value).toStdString();
}

TEST_F(Conditions, ValueThatDoesNotFitItsFieldIsAnError) {
    // add() lets the impossible date through, so with() reports nothing; both ways of building the
    // condition then raise the error.
    ConditionList conditions = with({{"datum", "=", "31/02/2024"}});
    EXPECT_EQ(test::errorOf([&] { conditions.localCondition(Join::All, false); }).number,
              errors::typeMismatch);
    EXPECT_EQ(test::errorOf([&] { conditions.sqlCondition(Join::All, false); }).number, errors::typeMismatch);
}

} // namespace
} // namespace kelo::trazi
