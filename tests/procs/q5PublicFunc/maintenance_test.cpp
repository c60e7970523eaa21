#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "procs/q5PublicFunc/code_changes.h"
#include "procs/q5PublicFunc/stored_scripts.h"
#include "tests/procs/support/rule_tables.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

/// Renames of codes, stored scripts and norms on both back ends.
class Maintenance : public test::ScreenTest, public testing::WithParamInterface<test::BackEnd> {
protected:
    // The codes 123 and 012 contain 12 at the start and at the end, so a match on part of the
    // field would change them too.
    Maintenance() {
        // Two tables that hold partner accounts: the outgoing invoices and the customers' contracts.
        for (const auto& [table, described] :
             {std::pair{"ira", "broj_rn"}, std::pair{"jn_ugozag", "ugovorguid"}}) {
            data.create(table, QStringList{"akonto", described});
            data.add(table, {"12", "a"});
            data.add(table, {"123", "b"});
            data.add(table, {"012", "c"});
        }
        // A second row with code 12 shows that a change reaches each row that holds the code, not
        // just the first.
        data.add("ira", {"12", "d"});
    }

    /// The rows of a cursor, a line each, its fields trimmed and separated by "|".
    static QStringList rowsOf(const QString& alias, const QStringList& fields) {
        const cursors::CursorPtr rows = cursors::cursorOf(Name(alias));
        QStringList lines;
        // Starts from the top because the function under test may leave the cursor on another row.
        // The walk itself ends past the last row, so the position is not kept.
        for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
            QStringList values;
            for (const QString& field : fields) {
                const Value value = rows->value(rows->field(Name(field)));
                // Text is trimmed because fields may be padded, and numbers are normalised so that
                // 20 and 20.00 give the same line. Other field types are not provided for.
                values.push_back(value.isText() ? value.text().trimmed()
                                                : value.number().normalized().toString());
            }
            lines.push_back(values.join('|'));
        }
        return lines;
    }

    test::RuleTables data{GetParam()};
};

TEST_P(Maintenance, ACodeChangesWhereItIsHeldExactly) {
    // The fourth argument limits the change to ira, so jn_ugozag must keep its 12. The call below
    // leaves it out and changes both tables.
    CHANGECODE("akonto", "12", "77", "ira", false);
    EXPECT_EQ(data.column("ira", "akonto"), "77|123|012|77");
    EXPECT_EQ(data.column("jn_ugozag", "akonto"), "12|123|012");
    evaluate("CHANGECODE('akonto', '123', '9')");
    EXPECT_EQ(data.column("ira", "akonto"), "77|9|012|77");
    EXPECT_EQ(data.column("jn_ugozag", "akonto"), "12|9|012");
}

TEST_P(Maintenance, ACodeChangesInEveryTableOrInNone) {
    // The payment orders, listed after the others, have no partner account.
    data.create("virmani", QStringList{"VIRMANI_ID"});
    // The table has no akonto field, so the update fails here after the earlier tables have had
    // their turn.
    data.add("virmani", {"0000000001"});
    // A table without the field ends the application as every query that cannot run does.
    const test::Shown& statement = user.answerByKeys("{Enter}");
    const test::Shown& error = user.answerByKeys("{Enter}");
    // Two windows come up before Quit is thrown, first the failed statement and then the error,
    // which is why two answers are prepared.
    EXPECT_THROW(CHANGECODE("akonto", "12", "77", false, false), Quit);
    EXPECT_THAT(statement.text.toStdString(), testing::HasSubstr("FROM virmani"));
    EXPECT_THAT(error.title.toStdString(), testing::StartsWith("Cursor Adapter"));
    // Both tables hold their old codes again: a failure in one table takes back the changes made
    // in the others.
    EXPECT_EQ(data.column("jn_ugozag", "akonto"), "12|123|012");
    EXPECT_EQ(data.column("ira", "akonto"), "12|123|012|12");
}

TEST_P(Maintenance, NamesThatGoIntoTheStatementMustBePlain) {
    // Field and table names become part of the statement's text. The first call puts more than a
    // name in the field, the second in the table; both must end with badArgument and leave the
    // rows alone.
    const char* calls[] = {
        "CHANGECODE('akonto = akonto; DELETE FROM ira; --', '12', '77', 'ira')",
        "CHANGECODE('akonto', '12', '77', 'ira r, jn_ugozag')",
    };
    for (const char* call : calls)
        EXPECT_EQ(test::errorOf([&] { evaluate(call); }).number, errors::badArgument) << call;
    EXPECT_EQ(data.column("ira", "akonto"), "12|123|012|12");
}

TEST_P(Maintenance, PayrollRowsTakeTheReferenceOfTheirCalculationDate) {
    data.create("ref_pod", QStringList{"datup", "ref_podid"});
    data.add("ref_pod", {QDate(2026, 1, 31), 11});
    data.add("ref_pod", {QDate(2026, 2, 28), 12});
    // A second calculation of the same date comes later in the table and is the one that counts.
    data.add("ref_pod", {QDate(2026, 2, 28), 13});
    // Writes the date the row already has. No value changes, but PostgreSQL stores a new version
    // of the row, which an unordered scan can return after 13. The expected 13 therefore cannot
    // rest on the order of storage.
    data.change("ref_pod", 12, "datup", QDate(2026, 2, 28));
    const char* const payroll[] = {"obr_doh", "m_kred", "m_obu", "m_dod", "m_drad", "koef_dj", "m_odsus"};
    for (const char* table : payroll) {
        data.create(table, QStringList{"datup", "ref_podid"});
        // January finds 11 and February the later 13. March has no calculation in ref_pod, so its
        // row keeps 0.
        for (const QDate date : {QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 31)})
            data.add(table, {date, 0});
    }
    evaluate("SETREF_PODID()");
    for (const char* table : payroll)
        EXPECT_EQ(data.column(table, "ref_podid"), "11|13|0") << table;
    EXPECT_THAT(user.waitTexts(), testing::Contains(" Ažuriranje ID obračuna iz tablice ref_pod ... "));
}

TEST_P(Maintenance, AStoredScriptRunsByItsIdentifierAlone) {
    data.create("skripta", QStringList{"idskripte", "skripta"});
    data.add("skripta", {"AB", "PUBLIC pnPokrenuta\npnPokrenuta = 2"});
    data.add("skripta", {"A1", "PUBLIC pnPokrenuta\npnPokrenuta = 1\nx = nepostojeca + 1"});

    const test::Shown& missing = user.answer("U redu");
    // Both stored identifiers begin with A, but neither is A, so nothing may run. The check of the
    // variable has to come before the next call, because a PUBLIC variable outlives the script
    // that declares it.
    EXPECT_EQ(evaluate("runscript('A')"), Value::null());
    EXPECT_EQ(missing.title, "Greška");
    EXPECT_EQ(missing.text.trimmed(), "Tražena skripta ne postoji (A)");
    EXPECT_FALSE(variables().exists("pnPokrenuta"));

    EXPECT_EQ(evaluate("runscript('AB')"), Value::null());
    EXPECT_EQ(variables().get("pnPokrenuta"), Value(2));

    const test::Shown& failure = user.answer("U redu");
    // The script fails in its third line, after the assignment: the variable has become 1, the
    // error is shown in a window, and the caller gets null instead of an exception.
    EXPECT_EQ(evaluate("runscript('A1')"), Value::null());
    EXPECT_EQ(variables().get("pnPokrenuta"), Value(1));
    const QStringList lines = failure.text.split('\n');
    // Stops the test here if the report has another length, since the indexes below would
    // otherwise reach past the list.
    ASSERT_EQ(lines.size(), 9) << failure.text.toStdString();
    EXPECT_EQ(lines[0], "  Inner Exception Object: ");
    EXPECT_EQ(lines[1], "  Error:         12");
    EXPECT_EQ(lines[2], "  LineNo:          3");
    EXPECT_EQ(lines[7], "  LineContents: x = nepostojeca + 1");
}

TEST_P(Maintenance, ANormExplodesIntoTheMaterialsThatHaveNoNormOfTheirOwn) {
    data.create("normativ", QStringList{"barkod", "materjal", "kolicina", "nosubnorma"});
    data.add("normativ", {"A", "B", 2, 0});
    data.add("normativ", {"A", "C", 3, 1});
    data.add("normativ", {"B", "D", 4, 0});
    data.add("normativ", {"AX", "Z", 5, 0}); // not part of A, though it begins like it
    // E, F and G lead back to E. Without a check for such a circle the explosion would never end;
    // the last call expects badArgument.
    data.add("normativ", {"E", "F", 1, 0});
    data.add("normativ", {"F", "G", 1, 0});
    data.add("normativ", {"G", "E", 1, 0});
    data.add("normativ", {"H", "I", 2}); // a switch never filled in: I has a norm of its own
    data.add("normativ", {"I", "J", 3, 1});

    // Each result row names the material, the product directly above it, the quantity of that
    // product and the amount per unit. B does not appear, because its own norm replaces it.
    EXPECT_EQ(evaluate("azunorma('barkod', 'A', 10, 'normativ', 'cmaterijal')"), Value("cmaterijal"));
    // C: 10 × A takes 3 each; D: 2 × 10 = 20 of B take 4 each
    EXPECT_THAT(rowsOf("cmaterijal", {"materjal", "pbarkod", "pkolicina", "kolicina"}),
                testing::ElementsAre("C|A|10|3", "D|B|20|4"));
    EXPECT_EQ(evaluate("azunorma('barkod', 'H', 5, 'normativ', 'cnull')"), Value("cnull"));
    EXPECT_THAT(rowsOf("cnull", {"materjal", "pbarkod", "pkolicina", "kolicina"}),
                testing::ElementsAre("J|I|10|3")); // 5 × H take 2 each of I
    // No norm exists for Q: the result is an empty name instead of the cursor's, and no cursor is
    // left open.
    EXPECT_EQ(evaluate("azunorma('barkod', 'Q', 10, 'normativ', 'cprazno')"), Value(""));
    EXPECT_FALSE(cursors::WorkAreas::current().find(Name("cprazno")));
    EXPECT_EQ(test::errorOf([] { evaluate("azunorma('barkod', 'E', 1, 'normativ', 'ckrug')"); }).number,
              errors::badArgument);
}

TEST_P(Maintenance, FormsThatComeLaterAreNamedWhenTheyAreMissing) {
    const Error terms = test::errorOf([] { evaluate("RUNPOJAMFORM('Pojmovi', '', '', .NULL.)"); });
    EXPECT_EQ(terms.number, errors::unknownClass);
    EXPECT_TRUE(terms.message.contains("pojamform", Qt::CaseInsensitive)) << terms.message.toStdString();
}

TEST_P(Maintenance, ThePickedFolderComesBackThroughTheCallersVariable) {
    QString picked = "6F1D0C3B9A2E4D5F8A7B6C5D4E3F2A1B";
    // Captured by reference, so the new value given to picked further down is what the second call
    // receives.
    session().registry.defineClass("getkvlfolderf", [&picked] {
        const ObjectPtr picker = construct<Object>();
        picker->overrideMethod("Show", [&picked](Object&, Arguments&) {
            // The choice travels through the variable ckvldir, which getkvldir reads after Show;
            // the value returned by Show carries nothing.
            variables().assign("ckvldir", picked);
            return Value();
        });
        return picker;
    });
    EXPECT_EQ(evaluate("getkvldir('')"), Value(picked));
    picked = "";
    EXPECT_EQ(evaluate("getkvldir('')"), Value(""));
}

TEST_P(Maintenance, TheTermLookupOpensOverItsTable) {
    QStringList calls;
    session().registry.defineClass("pojamform", [&calls] {
        const ObjectPtr form = construct<Object>();
        for (const char* property : {"Caption", "cdefaultvalue", "BindControls"})
            form->AddProperty(property, false);
        const auto record = [&calls](const QString& what) {
            // Captures the name by value, since the handler runs long after record has returned,
            // and the list by reference, so that the handlers write into one common sequence.
            return [&calls, what](Object& self, Arguments& arguments) {
                QStringList values;
                for (const Value& argument : arguments)
                    values.push_back(argument.isText() ? argument.text()
                                                       : QString(QChar(argument.typeLetter())));
                // For Show the entry also holds the caption and default value at that moment,
                // which proves that they were set before the form appeared.
                calls.push_back(what + "(" + values.join(',') + ")" +
                                (what == "Show"
                                     ? self.get("Caption").text() + "/" + self.get("cdefaultvalue").text()
                                     : QString()));
                return Value(true);
            };
        };
        form->overrideMethod("Init", record("Init"));
        form->overrideMethod("Show", record("Show"));
        Object& pages = form->add<Object>("pageframe").add<Object>("page1");
        Object& grid = pages.add<Object>("sgrid1");
        grid.overrideMethod("Init", record("sgrid1.Init"));
        grid.overrideMethod("SetFocus", record("sgrid1.SetFocus"));
        return form;
    });
    // The X in the expected Init entry is the type letter of the .NULL. argument; text arguments
    // are logged as they are.
    evaluate("RUNPOJAMFORM('Pojmovi', 'vrsta = 2', 'vrsta=2', .NULL.)");
    // members are created before their form, and the grid is initialised again once the form is set up
    EXPECT_THAT(calls, testing::ElementsAre("sgrid1.Init()", "Init(X,pojamvr,,vrsta = 2)", "sgrid1.Init()",
                                            "sgrid1.SetFocus()", "Show()Pojmovi/vrsta=2"));
    EXPECT_TRUE(variables().get("opojam").isObject());
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, Maintenance,
                         testing::Values(test::BackEnd::Local, test::BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == test::BackEnd::Local ? "Local" : "Postgres";
                         });

} // namespace
} // namespace kelo
