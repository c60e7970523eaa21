#include "kelo_class/kelo_class/runscript.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/registry.h"
#include "tests/procs/support/rule_tables.h"
#include "tests/support/screen_driver.h"

#include <QTreeView>

namespace kelo {
namespace {

using tables::FieldType;

/// Stands in for the list grid: it lists the names of its record source once `cInitGridString` is set, and
/// moves the record pointer to the row that the user picks.
class ListGrid : public ListBox {
    Q_OBJECT
    Q_PROPERTY(QString cRecordSource MEMBER cRecordSource)
    Q_PROPERTY(QString cInitGridString MEMBER cInitGridString)

public:
    QString cRecordSource;
    QString cInitGridString;
    int builds = 0;

    bool Init() override {
        if (cInitGridString.isEmpty())
            return true;
        ++builds;
        Clear();
        records_.clear();
        const cursors::CursorPtr rows = cursors::cursorOf(Name(cRecordSource));
        for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
            AddItem(trimmed(rows->value(rows->field("opis")).text()));
            records_.push_back(rows->recordNumber());
        }
        rows->goTop();
        return true;
    }

    void Click() override { cursors::cursorOf(Name(cRecordSource))->go(records_.at(listIndex() - 1)); }

private:
    std::vector<tables::RecordNumber> records_;
};

class ScriptRunner : public test::ScreenTest {
protected:
    ScriptRunner() {
        session().registry.defineClass("sgrid", [] { return construct<ListGrid>(); });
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

    void clickItem(ListGrid& grid, int row) {
        auto& view = *static_cast<QTreeView*>(grid.widget());
        user.click(*view.viewport(), view.visualRect(view.model()->index(row, 0)).center());
    }

    test::RuleTables data{test::BackEnd::Local};
};

TEST_F(ScriptRunner, RunsTheChosenScriptsOneAfterAnother) {
    const auto form = std::dynamic_pointer_cast<kelo_class::runscript>(createObject("runscript"));
    ASSERT_TRUE(form);
    auto& grid = dynamic_cast<ListGrid&>(*form->member("Sgrid1"));
    EXPECT_EQ(form->caption(), "Skripte");
    EXPECT_EQ(grid.builds, 1);
    EXPECT_EQ(grid.cInitGridString.section(u';', 0, 0), "cskripta.opis#Naziv Skripte#309");
    EXPECT_EQ(grid.cInitGridString.count(u';'), 7);

    QStringList shown;
    user.whenShown([&](const test::Shown&) {
        // The default filter lists nothing, and the procedure reports an empty identifier.
        EXPECT_EQ(grid.listCount(), 0);
        const test::Shown& empty = user.answer("U redu");
        user.click("Kreni >>");
        shown.append(empty.text.trimmed());

        form->cskriptfilter = "WHERE skriptaid < 4 ORDER BY opis";
        form->filter();
        EXPECT_EQ(grid.builds, 2);
        ASSERT_EQ(grid.listCount(), 3);
        clickItem(grid, 0); // Brojač
        user.click("Kreni >>");
        user.click("Kreni >>");
        EXPECT_EQ(variables().get("pnBroj"), Value(2));

        const test::Shown& failure = user.answer("U redu");
        clickItem(grid, 1); // Kvar
        user.click("Kreni >>");
        shown.append(failure.text.split(u'\n').value(3));

        const test::Shown& lowerCase = user.answer("U redu");
        clickItem(grid, 2); // Mala slova
        user.screenshot("runscript");
        user.click("Kreni >>");
        shown.append(lowerCase.text.trimmed());
        user.click("Odustajem");
    });
    form->Show();
    EXPECT_EQ(shown,
              (QStringList{"Tražena skripta ne postoji ()", "  Message: Varijabla NEPOSTOJECA ne postoji.",
                           "Tražena skripta ne postoji (SKR1)"}));
    EXPECT_EQ(variables().get("pnBroj"), Value(2));
    EXPECT_TRUE(form->isReleased());
}

} // namespace
} // namespace kelo

#include "script_runner_test.moc"
