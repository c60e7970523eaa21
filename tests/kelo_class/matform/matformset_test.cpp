#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/aptool_v2/tbar.h"
#include "kelo_class/matform/matformset.h"
#include "platform/core/array.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/script/script.h"
#include "platform/ui/grid/grid.h"

#include "platform/ui/main_window.h"
#include "tests/kelo_class/matform/goods_screen.h"
#include <QTableView>

namespace kelo {
namespace {

using test::BackEnd;
using test::Shown;

/// The goods as an older form set: code and name on its edit form, bound to c1.
class artikli_set : public matformset {
public:
    artikli_set() { test::addGoodsFields(editForm()); }
};

/// The outside search form, as a caller's application may have it: it leaves another cursor selected, in
/// another order.
class appsrch : public Form {
public:
    bool Init() override {
        ++opened;
        cursors::cursorOf("c1")->setOrder("");
        cursors::WorkAreas::current().select(0);
        return true;
    }
    static inline int opened = 0;
};
KELO_CLASS(appsrch);

class FormSetTest : public test::GoodsScreenTest {
protected:
    FormSetTest() { mainWindow().Show(); }

    std::shared_ptr<artikli_set> open(Arguments arguments = {}) {
        cursors::WorkAreas::current().select("c1");
        auto set = construct<artikli_set>();
        EXPECT_TRUE(set->initialize(std::move(arguments)));
        set->Show();
        user.settle();
        set->listGrid().SetFocus();
        return set;
    }
    cursors::Cursor& c1() { return *cursors::cursorOf("c1"); }
    /// The code in the caller's `returnarray`; empty when it holds none.
    static QString returnedCode(Object& caller) {
        Array& returned = *caller.get("returnarray").array();
        if (returned.columns() != 2)
            return {};
        for (int row = 1; row <= returned.rows(); ++row)
            if (returned.at(row, 1).text() == "SIFRA")
                return returned.at(row, 2).text().trimmed();
        return {};
    }
    QString currentCode() { return c1().value(c1().field("sifra")).text().trimmed(); }
    void shot(const QString& name, Form& form) {
        user.screenshot(QString(onServer() ? "pg_" : "local_") + name, form.widget());
    }
};

TEST_P(FormSetTest, AddEditCancelAndDeleteGoThroughTheEditFormAndTheOneSave) {
    const auto set = open();
    // The edit form keeps its last field, so each step starts by clicking the one it types in.
    const auto field = [&](const char* name) {
        user.click(dynamic_cast<Control&>(*set->editForm().member(name)));
    };
    shot("matformset_list", set->listForm());
    // New row: the list form and the toolbar wait while the edit form is up.
    user.whenShown([&](const Shown& shown) {
        EXPECT_EQ(shown.title, "Upis - Izmjena ");
        EXPECT_TRUE(set->append);
        EXPECT_FALSE(set->listForm().isEnabled());
        shot("matformset_edit", set->editForm());
        user.type("C3{Tab}Kava");
        user.click("Snimi");
    });
    user.type("{Ctrl+N}");
    EXPECT_FALSE(set->append);
    EXPECT_TRUE(set->listForm().isEnabled());
    EXPECT_EQ(rowsOf("sifra, naziv, korisnik"), "A1|Šećer|\nB2|Čaj|\nC3|Kava|MARKO");

    // Edit, then an edit that is cancelled.
    user.whenShown([&](const Shown&) {
        field("naziv");
        user.type("{End} crna");
        user.click("Snimi");
    });
    user.type("{Ctrl+I}");
    user.whenShown([&](const Shown&) {
        field("naziv");
        user.type("{End} ne");
        user.click("Odustajem");
    });
    user.type("{Ctrl+I}");
    EXPECT_EQ(rowsOf("sifra, naziv"), "A1|Šećer\nB2|Čaj\nC3|Kava crna");
    EXPECT_FALSE(c1().hasChanges());

    // A save that breaks the unique code says so and leaves nothing buffered.
    user.whenShown([&](const Shown&) {
        field("sifra");
        user.type("A1{Tab}Dupli");
        const Shown& box = user.answer(" Ok ");
        user.click("Snimi");
        EXPECT_EQ(box.title, "Pazite");
        EXPECT_EQ(box.text.trimmed(), "Podatak postoji promjena nije snimljena !");
    });
    user.type("{Ctrl+N}");
    EXPECT_FALSE(c1().hasChanges());
    EXPECT_EQ(rowsOf("sifra"), "A1\nB2\nC3");

    // Delete asks first; " Ne " keeps the row.
    const Shown& kept = user.answer(" Ne ");
    user.type("{Ctrl+Home}{Ctrl+B}");
    EXPECT_EQ(kept.title, "Pazite");
    EXPECT_EQ(kept.text.trimmed(), "Sigurni ste da želite obrisati zapis ?");
    user.answer(" Da ");
    user.type("{Ctrl+B}");
    EXPECT_EQ(rowsOf("sifra"), "B2\nC3");
    EXPECT_FALSE(c1().hasChanges());
}

TEST_P(FormSetTest, AScriptsSetPlacesItsFieldsOnTheEditForm) {
    execScript(R"(DEFINE CLASS sifre AS matformset
            ADD OBJECT ADDEDIT.sifra AS zebtextbox WITH Left = 8, Top = 8, Width = 80, ControlSource = "c1.sifra"
        ENDDEFINE)");
    cursors::WorkAreas::current().select("c1");
    const ObjectPtr set = constructObject("sifre");
    ASSERT_TRUE(set->initialize());
    set->call("Show");
    user.settle();
    user.whenShown([&](const Shown&) {
        user.type("E5");
        user.click("Snimi");
    });
    user.type("{Ctrl+N}");
    EXPECT_EQ(rowsOf("sifra"), "A1\nB2\nE5");
}

TEST_P(FormSetTest, TheToolbarMovesAndStopsAtBothEnds) {
    const auto set = open();
    const auto press = [&](const char* button) {
        user.click(dynamic_cast<Control&>(*set->member("Tbar1")->member(button)));
    };
    press("zadni");
    press("naprijed");
    EXPECT_EQ(currentCode(), "B2");
    EXPECT_FALSE(c1().isPastLast());
    press("prvi");
    press("nazad");
    EXPECT_EQ(currentCode(), "A1");
    EXPECT_FALSE(c1().isBeforeFirst());
    press("naprijed");
    EXPECT_EQ(currentCode(), "B2");
    shot("matformset_toolbar", set->listForm());
}

TEST_P(FormSetTest, WithoutExportSettingsTheExchangeIsNotOffered) {
    const auto set = open();
    for (const char* key : {"{Ctrl+Z}", "{Ctrl+U}"}) {
        const Shown& box = user.answer(" Ok  ");
        user.type(key);
        EXPECT_EQ(box.text.trimmed(), "Ova opcija nije dostupna !") << key;
    }
}

TEST_P(FormSetTest, TheOutsideSearchGetsTheCursorAndTheToolbarBack) {
    execScript("SELECT c1\nINDEX ON naziv TAG naziv");
    const auto set = open();
    const auto novi = [&] {
        return dynamic_cast<Control&>(*set->member("Tbar1")->member("novi")).isEnabled();
    };
    const int before = appsrch::opened;
    user.type("{Ctrl+T}");
    EXPECT_EQ(appsrch::opened, before + 1);
    EXPECT_EQ(cursors::WorkAreas::current().cursorIn(cursors::WorkAreas::current().selected()).get(), &c1());
    EXPECT_EQ(c1().order(), "NAZIV");
    EXPECT_TRUE(novi());
    for (const std::shared_ptr<Form>& form : openForms())
        if (dynamic_cast<appsrch*>(form.get()))
            form->call("Release");
}

TEST_P(FormSetTest, AsALookupTheFirstMoveIsIgnoredAndEnterThenHandsTheRowBack) {
    cursors::WorkAreas::current().select("c1");
    for (const auto& [code, name] : {std::pair{"C3", "Kava"}, std::pair{"D4", "Kakao"}}) {
        c1().appendBlank();
        c1().setValue(c1().field("sifra"), code);
        c1().setValue(c1().field("naziv"), name);
    }
    c1().update(true, true);
    const ObjectPtr caller = constructObject("custom");
    caller->AddProperty("returnarray", Value(Array::make(1)));
    execScript("SELECT c1\nINDEX ON naziv TAG naziv");
    // Only the goods whose name begins with K, by name.
    const auto set = open({Value(caller), "c1", "naziv", "naziv = 'K'", ""});
    shot("matformset_lookup", set->listForm());
    EXPECT_EQ(c1().order(), "NAZIV");
    EXPECT_EQ(currentCode(), "D4");
    // The first move only clears the set's guard; a move by another key than Enter closes nothing.
    user.type("{Down}");
    EXPECT_EQ(currentCode(), "C3");
    user.type("{Up}");
    EXPECT_EQ(currentCode(), "D4");
    EXPECT_FALSE(set->isReleased());
    user.type("{Enter}");
    EXPECT_TRUE(set->isReleased());
    EXPECT_EQ(returnedCode(*caller), "D4");
}

// The older search cell of the set's list grid searches through the popup "Traži". The Enter that ends the
// search there is the set's Enter search: the one move after it is ignored, also when it is an Enter in
// the grid's last cell, where it moves nothing.
TEST_P(FormSetTest, AnEnterSearchKeepsTheSetOpenForOneMoreEnter) {
    const ObjectPtr caller = constructObject("custom");
    caller->AddProperty("returnarray", Value(Array::make(1)));
    cursors::WorkAreas::current().select("c1");
    auto set = construct<artikli_set>();
    set->listGrid().cInitGridString = "c1.sifra#Šifra#60;c1.naziv#Naziv#150";
    ASSERT_TRUE(set->initialize({Value(caller), "c1", "", "", ""}));
    set->Show();
    user.settle();
    Grid& grid = set->listGrid();
    QTableView& view = grid.viewOf(2);
    // The first move, to the name's search cell, is ignored.
    user.click(*view.viewport(), view.visualRect(view.model()->index(0, 1)).center());
    EXPECT_EQ(grid.activeColumn(), 2);
    const Shown& popup = user.whenShown([&](const Shown&) {
        shot("matformset_search", set->listForm());
        user.type("{End}aj{Enter}");
    });
    user.type("č");
    EXPECT_EQ(popup.title, "Traži");
    EXPECT_EQ(c1().recordCount(), 1);
    EXPECT_EQ(currentCode(), "B2");
    EXPECT_FALSE(set->isReleased());
    user.type("{Enter}");
    EXPECT_FALSE(set->isReleased());
    user.type("{Enter}");
    EXPECT_TRUE(set->isReleased());
    EXPECT_EQ(returnedCode(*caller), "B2");
}

const auto backEnds = testing::Values(BackEnd::Local, BackEnd::Postgres);
const auto backEndName = [](const auto& info) { return info.param == BackEnd::Local ? "Local" : "Postgres"; };
INSTANTIATE_TEST_SUITE_P(BothBackEnds, FormSetTest, backEnds, backEndName);

} // namespace
} // namespace kelo
