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
    EXPECT_EQ(headerCaption(), "A");
    EXPECT_EQ(data().having(), "naziv = 'ABC'");
    EXPECT_EQ(namesInOrder("c1"), "ABC at ABC");

    user.type("{Left}"); // a key outside the search keys ends the typing
    EXPECT_EQ(headerCaption(), "Naziv");
    EXPECT_EQ(headerColour(), -1);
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

using OlderSearchOnServer = SearchGridTest;

// The server refuses a HAVING on a plain column without GROUP BY: the failed fill shows the server's
// message after the statement, and the program then ends as after any failed fill.
TEST_F(OlderSearchOnServer, ARefusedHavingIsShownAndEndsTheProgram) {
    makeGoods(BackEnd::Postgres);
    const ObjectPtr made = crecursorRW("select * from roba", "robaID", "roba", "c1");
    execScript("SET CLASSLIB TO matform");
    showSearchGrid("c1", false);
    clickSearchCell(1);
    user.whenShown([this](const Shown&) { user.type("{End}BC{Enter}"); });
    const Shown& statement = user.whenShown([this](const Shown&) { user.type("{Enter}"); });
    const Shown& failure = user.whenShown([this](const Shown&) { user.type("{Enter}"); });
    EXPECT_THROW(user.type("a"), Quit);
    execScript("SET CLASSLIB TO");
    EXPECT_THAT(statement.text.toStdString(), testing::HasSubstr("naziv = 'ABC'"));
    EXPECT_THAT(failure.title.toStdString(), testing::HasSubstr("Greška"));
    EXPECT_THAT(failure.text.toStdString(), testing::HasSubstr("must appear in the GROUP BY clause"));
}

} // namespace
} // namespace kelo::test
