/*
 * Tests the form that lists the scripts kept in the table skripta and runs the chosen one. The
 * fixture fills the table and sets the public variable pnBroj, which the scripts change, so a run
 * can be recognised by its value. The form is modal: the steps are handed to whenShown() before
 * Show(), and Show() returns once they have closed the form. Message texts are gathered in a list
 * and compared afterwards.
 */
#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/kelo_class/runscript.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/registry.h"
#include "tests/procs/support/rule_tables.h"
#include "tests/support/screen_driver.h"

#include "platform/ui/grid/column.h"

#include <QTableView>

namespace kelo {
namespace {

using tables::FieldType;

class ScriptRunner : public test::ScreenTest {
protected:
    // The three rows cover a script that works, one whose identifier is in lower case, and one
    // that fails on an unknown variable.
    ScriptRunner() {
        data.create("skripta", {{.name = "idskripte", .width = 20},
                                {.name = "opis", .width = 40},
                                {.name = "showprg", .width = 20},
                                {.name = "exeprg", .width = 10},
                                {.name = "skripta", .type = FieldType::Memo},
                                {.name = "korisnik", .width = 10},
                                {.name = "datum_upd", .type = FieldType::DateTime},
                                {.name = "tip_upd", .width = 1}});
        data.add("skripta", {"BROJ", "Brojač", "", "", "pnBroj = pnBroj + 1"});
        data.add("skripta", {"skr1", "Mala slova", "", "", "pnBroj = 100"});
        data.add("skripta", {"KVAR", "Kvar", "", "", "pnBroj = nepostojeca + 1"});
        variables().declarePublic("pnBroj") = 0;
    }

    /// On the row's first cell.
    void clickRow(sgrid& grid, int row) {
        // Rows count from 0 in the order shown, so the caller must know how the filter sorts them.
        QTableView& view = grid.viewOf(1);
        user.click(*view.viewport(), view.visualRect(view.model()->index(row, 0)).center());
    }

    test::RuleTables data{test::BackEnd::Local};
};

TEST_F(ScriptRunner, RunsTheChosenScriptsOneAfterAnother) {
    const auto form = std::dynamic_pointer_cast<kelo_class::runscript>(createObject("runscript"));
    ASSERT_TRUE(form);
    auto& grid = dynamic_cast<sgrid&>(*form->member("Sgrid1"));
    EXPECT_EQ(form->caption(), "Skripte");

    QStringList shown;
    user.whenShown([&](const test::Shown&) {
        // The default filter lists nothing, and the procedure reports an empty identifier.
        EXPECT_EQ(cursors::cursorOf(Name("cskripta"))->recordCount(), 0);
        // The answer is queued before the click because the message box comes up during it.
        const test::Shown& empty = user.answer("U redu");
        user.click("Kreni >>");
        shown.append(empty.text.trimmed());

        // Sorting by opis puts Brojač, Kvar and Mala slova in rows 0, 1 and 2, which the clicks
        // below rely on.
        form->cskriptfilter = "WHERE skriptaid < 4 ORDER BY opis";
        form->filter();
        ASSERT_EQ(grid.columns().size(), 8u);
        QStringList columns;
        for (Column* column : grid.columns())
            columns << column->member("Header1")->get("Caption").text() + " " +
                           QString::number(column->width());
        EXPECT_EQ(columns, (QStringList{"Naziv Skripte 309", "Lokacija 92", "Prg 53", "Idskripte 44",
                                        "Korisnik 53", "Datum_upd 144", "Tip_upd 74", "Skriptaid 74"}));
        clickRow(grid, 0); // Brojač
        // Two runs without choosing the row again take pnBroj from 0 to 2.
        user.click("Kreni >>");
        user.click("Kreni >>");
        EXPECT_EQ(variables().get("pnBroj"), Value(2));

        const test::Shown& failure = user.answer("U redu");
        clickRow(grid, 1); // Kvar
        user.click("Kreni >>");
        // The error text is on the fourth line of the message; value(3) gives an empty string if
        // there are fewer lines.
        shown.append(failure.text.split(u'\n').value(3));

        const test::Shown& lowerCase = user.answer("U redu");
        // The identifier is looked up in upper case, so skr1 is reported as the missing SKR1.
        clickRow(grid, 2); // Mala slova
        user.screenshot("runscript");
        user.click("Kreni >>");
        shown.append(lowerCase.text.trimmed());
        user.click("Odustajem");
    });
    form->Show();
    EXPECT_EQ(shown,
              (QStringList{"Tražena skripta ne postoji ()", "  Message: Varijabla NEPOSTOJECA ne postoji.",
                           "Tražena skripta ne postoji (SKR1)"}));
    // Still 2: neither the failing script nor the one that would set 100 has changed it.
    EXPECT_EQ(variables().get("pnBroj"), Value(2));
    EXPECT_TRUE(form->isReleased());
}

} // namespace
} // namespace kelo
