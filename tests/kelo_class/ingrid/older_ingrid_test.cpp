// The older in-grid search cell of the older screens, typed into with real keys on the local engine.

#include "kelo_class/acursoradapter/datacursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/grid/column.h"
#include "procs/kelofunc/data_access.h"
#include "tests/kelo_class/ingrid/search_grid.h"

namespace kelo::test {
namespace {

class OlderSearch : public SearchGridTest {
protected:
    OlderSearch() {
        makeGoods(BackEnd::Local);
        made = crecursorRW("select * from merka!roba", "robaID", "roba", "c1");
        execScript("SET CLASSLIB TO matform");
        showSearchGrid("c1", false); // the older cell searches through the cursor all the same
        clickSearchCell(1);
    }
    ~OlderSearch() override { execScript("SET CLASSLIB TO"); }

    datacursor& data() { return *qobject_cast<datacursor*>(made.get()); }
    int headerColour() const { return grid->columns()[1]->header()->foreColor(); }

    ObjectPtr made;
};

TEST_F(OlderSearch, EachTypedCharacterOpensThePopupWhoseValueBecomesTheHaving) {
    ASSERT_STREQ(searchCell().metaObject()->className(), "kelo::older::ingrid");
    int colourWhileTyping = -1;
    QString valueInPopup;
    const Shown& popup = user.whenShown([&](const Shown& seen) {
        colourWhileTyping = headerColour();
        valueInPopup = seen.form->member("inputsearchexp")->get("Value").text();
        user.screenshot("older_ingrid_header", form->widget());
        user.type("{End}BC{Enter}");
    });
    user.type("a");
    EXPECT_EQ(popup.title, "Traži");
    EXPECT_EQ(valueInPopup, "A");
    EXPECT_GE(colourWhileTyping, 0);
    EXPECT_EQ(data().having(), "naziv = 'ABC'");
    EXPECT_EQ(namesInOrder("c1"), "ABC at ABC");
    // The popup's Enter ended the search as an Enter in the cell does.
    EXPECT_EQ(searchCell().csearchstring, "");
    EXPECT_EQ(headerCaption(), "Naziv");
    EXPECT_EQ(headerColour(), -1);
    EXPECT_TRUE(form->get("prekid").isTrue());
}

TEST_F(OlderSearch, PercentIsNoSearchCharacter) {
    user.type("%");
    EXPECT_EQ(searchCell().csearchstring, "");
    EXPECT_EQ(headerCaption(), "Naziv");
    EXPECT_EQ(data().having(), "");
}

} // namespace
} // namespace kelo::test

namespace kelo::test {
namespace {

class OlderSearchOnBoth : public SearchGridTest, public testing::WithParamInterface<BackEnd> {};

// A server refuses a HAVING on a plain column without GROUP BY, so there the statement filters its own
// output, and the search finds the rows that it finds on the local engine; later fills keep the filter.
TEST_P(OlderSearchOnBoth, TheHavingFiltersTheOutputAlike) {
    makeGoods(GetParam());
    const ObjectPtr made =
        crecursorRW("select * from merka!roba order by roba.sifra desc", "robaID", "roba", "c1");
    auto& data = *qobject_cast<datacursor*>(made.get());
    execScript("SET CLASSLIB TO matform");
    showSearchGrid("c1", false);
    clickSearchCell(1);
    user.whenShown([this](const Shown&) { user.type("{End}BD{Enter}"); });
    user.type("a");
    execScript("SET CLASSLIB TO");
    EXPECT_EQ(data.having(), "naziv = 'ABD'");
    EXPECT_EQ(namesInOrder("c1"), "ABD at ABD");
    data.requeryca(false);
    EXPECT_EQ(namesInOrder("c1"), "ABD at ABD");
    data.setHaving("naziv <> 'ABD' and naziv <> 'XAB'");
    data.requeryca(true);
    EXPECT_EQ(namesInOrder("c1"), "Čokolada Šećer ABC at Čokolada");
    // The row limit counts the rows that pass the filter.
    data.climit = 2;
    data.requeryca(true);
    EXPECT_EQ(namesInOrder("c1"), "Čokolada Šećer at Čokolada");
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, OlderSearchOnBoth, testing::Values(BackEnd::Local, BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == BackEnd::Local ? "Local" : "Postgres";
                         });

} // namespace
} // namespace kelo::test
