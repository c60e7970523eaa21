// The in-grid search cell, typed into with real keys: locally, and through the data cursor on the local
// engine and on PostgreSQL.

#include "kelo_class/acursoradapter/datacursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "procs/kelofunc/data_access.h"
#include "tests/kelo_class/ingrid/search_grid.h"
#include "tests/support/postgres.h"

namespace kelo::test {
namespace {

using cursors::cursorOf;

class LocalSearch : public SearchGridTest {
protected:
    // The goods must exist before the grid is shown on them, and the click gives the search cell
    // the focus that typed keys go to.
    LocalSearch() {
        makeFreeGoods();
        showSearchGrid("roba", false);
        clickSearchCell(1);
    }
};

TEST_F(LocalSearch, TypedTextShowsInTheHeaderAndEnterGoesToTheFirstRowThatBeginsWithIt) {
    user.type("ab");
    EXPECT_EQ(headerCaption(), "AB");
    EXPECT_EQ(searchCell().csearchstring, "AB");
    EXPECT_EQ(cursorOf("roba")->recordNumber(), 1); // typing searches nothing yet
    user.type("{Enter}");
    // The names come in row order, followed by the current row's name. A local search filters and
    // sorts nothing; it only moves from row 1 to row 2.
    EXPECT_EQ(namesInOrder("roba"), "XAB ABC Šećer Čokolada ABD at ABC"); // XAB holds AB, but not first
    EXPECT_EQ(headerCaption(), "Naziv");
    EXPECT_EQ(searchCell().csearchstring, "");
    EXPECT_TRUE(form->get("prekid").isTrue());
    // The column is compared in upper case here, so upper-case search text also finds names stored
    // in mixed case.
    EXPECT_EQ(searchCell().clocateexpression, "UPPER(roba.naziv)");
}

TEST_F(LocalSearch, CroatianLettersAreSearchKeysInUpperCase) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"šE", "ŠE", "Šećer"}, {"čo", "ČO", "Čokolada"}, {"Šeć", "ŠEĆ", "Šećer"}};
    for (const auto& [typed, shown, found] : cases) {
        // Back to the top each time, so that a hit is not just the row the previous case ended on.
        cursorOf("roba")->goTop();
        grid->Refresh();
        user.type(typed);
        EXPECT_EQ(headerCaption(), shown);
        user.type("{Enter}");
        EXPECT_EQ(cursorOf("roba")->value(2).text().trimmed(), found) << typed;
    }
}

TEST_F(LocalSearch, OtherKeysEmptyTheTextAndNoMatchLeavesTheRowWhereItWas) {
    cursorOf("roba")->go(3);
    grid->Refresh();
    // The steps build on each other: each starts with the text the one before it left. An empty
    // header means that an empty search text is being shown, while Naziv means that the search was
    // dropped and the caption restored.
    const std::tuple<const char*, QString, QString> steps[] = {
        {"ab{Backspace}", "A", "A"}, // Backspace takes the last character back
        {"{Backspace}", "", ""},     // the header shows the empty text
        {"{Backspace}", "", ""},     // and nothing more happens on an empty text
        {"a'", "", "Naziv"},         // an apostrophe is no search key: the caption comes back
        {"ab!", "", "Naziv"},        {"x{Del}", "X", "X"}, // Delete is swallowed
        {"{Left}", "", "Naziv"},
    };
    execScript("SET BELL OFF");
    for (const auto& [keys, text, header] : steps) {
        user.type(keys);
        EXPECT_EQ(searchCell().csearchstring, text) << keys;
        EXPECT_EQ(headerCaption(), header) << keys;
    }
    user.type("zz{Enter}");
    // Row 3 is neither the first nor the last, so a jump to either end would be noticed.
    EXPECT_EQ(cursorOf("roba")->recordNumber(), 3);
    EXPECT_FALSE(searchCell().lseekmode);
}

TEST_F(LocalSearch, WithoutPreviewTheHeaderStaysAndTheTextOutlivesOtherKeys) {
    searchCell().lsearchpreview = false;
    // With the preview on, an arrow key empties the text. Here AB survives Down and Up, and c
    // makes it ABC; the two arrows together leave the row unchanged.
    user.type("ab{Down}{Up}c");
    EXPECT_EQ(headerCaption(), "Naziv");
    EXPECT_EQ(searchCell().csearchstring, "ABC");
    user.type("{Enter}");
    EXPECT_EQ(cursorOf("roba")->recordNumber(), 2);
    EXPECT_EQ(headerCaption(), "Naziv");
}

TEST_F(LocalSearch, EnterWithNothingTypedIsLeftToTheGrid) {
    // The property is set to false first, because a search turns it to true; if it stays false,
    // Enter did not search.
    form->AddProperty("prekid", false);
    user.type("{Enter}");
    EXPECT_FALSE(form->get("prekid").isTrue());
    // With the cell switched off, typed letters are not collected at all.
    searchCell().lingridactive = false;
    user.type("ab");
    EXPECT_EQ(searchCell().csearchstring, "");
    EXPECT_EQ(headerCaption(), "Naziv");
}

/// The search through the data cursor c1 on roba.
class DataCursorSearch : public SearchGridTest {
protected:
    explicit DataCursorSearch(BackEnd backEnd) : backEnd(backEnd) { makeGoods(backEnd); }

    // Opens c1 with robaID as its key and roba as its table. The object is held by made, so the
    // returned reference should be used only until the next call, which replaces it.
    datacursor& openGoods(const QString& select = "*") {
        const QString table = backEnd == BackEnd::Local ? "merka!roba" : "roba";
        made = crecursorRW("select " + select + " from " + table, "robaID", "roba", "c1");
        return *qobject_cast<datacursor*>(made.get());
    }

    // Clicks the cell first, because typed keys go to the control with the focus. The row matters
    // to tests that check where the cursor stands afterwards.
    void search(const QString& keys, int row = 1) {
        clickSearchCell(row);
        user.type(keys);
        user.type("{Enter}");
    }

    BackEnd backEnd;
    ObjectPtr made;
};

/// On both back ends.
class SqlSearch : public DataCursorSearch, public testing::WithParamInterface<BackEnd> {
protected:
    SqlSearch() : DataCursorSearch(GetParam()) {}
};

class ServerSearch : public DataCursorSearch {
protected:
    ServerSearch() : DataCursorSearch(BackEnd::Postgres) {}
};

TEST_P(SqlSearch, ABaseTableColumnIsSearchedInTheWhereForThisQueryOnly) {
    datacursor& data = openGoods();
    // A condition with OR at its top level must keep holding as a whole, once the search adds to it.
    data.setWhere("sifra = '001' OR sifra = '002' OR sifra = '005'");
    // AND binds tighter than OR, so if the search were joined on without parentheses, rows 001 and
    // 002 would pass whatever their names.
    data.requeryca(true);
    showSearchGrid("c1", true);
    search("ab", 3);
    EXPECT_EQ(cursorOf("c1")->recordCount(), 2);
    EXPECT_EQ(grid->recordSource(), "c1");
    EXPECT_EQ(cursorOf("c1")->recordNumber(), 1); // row 3 of before: the result is shorter
    EXPECT_EQ(namesInOrder("c1"), "ABC ABD at ABC");
    // The search condition is gone from the adapter although the rows still show its result; the
    // sort by the searched column stays.
    EXPECT_EQ(data.where(), "sifra = '001' OR sifra = '002' OR sifra = '005'");
    EXPECT_EQ(data.having(), "");
    EXPECT_EQ(data.orderBy(), "ROBA.NAZIV");
    EXPECT_EQ(data.climit, 0);
    EXPECT_TRUE(searchCell().lseekmode);
    // The next fill has the pre-search condition alone.
    data.requeryca(true);
    // Three codes are listed in the condition, so three rows come back once the search no longer
    // applies.
    EXPECT_EQ(cursorOf("c1")->recordCount(), 3);
}

TEST_P(SqlSearch, CroatianLettersReachTheServerAsTheyWereTyped) {
    openGoods();
    showSearchGrid("c1", true);
    // One letter works here because its upper-case form is also how the stored name begins.
    search("š");
    EXPECT_EQ(namesInOrder("c1"), "Šećer at Šećer");
    search("č");
    EXPECT_EQ(namesInOrder("c1"), "Čokolada at Čokolada");
    // The pattern is upper case and the column is compared as stored: "Šećer" does not begin with "ŠEĆ".
    user.answer("Prikaži sve");
    search("šeć");
    EXPECT_EQ(cursorOf("c1")->recordCount(), 5);
}

TEST_P(SqlSearch, AListGridBuiltFromAnInitStringSearchesThroughItsDataCursor) {
    openGoods();
    form = construct<Form>();
    form->Move(0, 0, 420, 220);
    form->addMember("lista", constructObject("sgrid"));
    auto& list = *qobject_cast<zebgrid*>(form->member("lista"));
    list.Move(0, 0, 400, 150);
    list.set("cRecordSource", "c1");
    // Entries are separated by semicolons and their parts by #. These properties must be set
    // before initialize(), which builds the columns from them.
    list.set("cInitGridString", "c1.sifra#Šifra#60;c1.naziv#Naziv#200");
    list.lsqlfiltermode = true;
    form->initialize();
    form->Show();
    user.settle();
    // The fixture's helpers work on grid, so it has to point to this list before they are used.
    grid = &list;
    ASSERT_EQ(searchCell().className(), "ingrid");
    search("ab");
    EXPECT_EQ(namesInOrder("c1"), "ABC ABD at ABC");
}

TEST_P(SqlSearch, NoRowsAsksWhetherToGoBackOrToShowAll) {
    // Vrati sets a limit of 100 and Prikaži sve removes the limit. The table has only five rows,
    // so both answers show all five.
    const std::tuple<const char*, int, int> answers[] = {{"Vrati", 100, 5}, {"Prikaži sve", 0, 5}};
    for (const auto& [answer, limit, rows] : answers) {
        datacursor& data = openGoods();
        data.setOrderBy("sifra DESC");
        data.requeryca(true);
        showSearchGrid("c1", true);
        // The init capture gives the lambda its own copy, since before C++20 a structured binding
        // cannot be captured directly.
        const Shown& box = user.whenShown([&, answer = answer](const Shown& seen) {
            user.screenshot("ingrid_no_rows_question", seen.window);
            user.click(answer);
        });
        search("zz", 2);
        EXPECT_EQ(box.text.trimmed(), "Za ovaj uvijet ne postoje podaci !");
        EXPECT_EQ(box.buttons, (QStringList{"Vrati", "Prikaži sve"}));
        EXPECT_EQ(data.climit, limit) << answer;
        EXPECT_EQ(cursorOf("c1")->recordCount(), rows) << answer;
        EXPECT_EQ(data.orderBy(), "sifra DESC") << answer;
        EXPECT_EQ(data.having(), "") << answer;
        EXPECT_EQ(data.where(), "") << answer;
        // The search was started from row 2, and the cursor is put back there after the refill.
        EXPECT_EQ(cursorOf("c1")->recordNumber(), 2) << answer;
        // The form goes before the next round opens c1 anew under another grid.
        form->release();
    }
}

TEST_P(SqlSearch, NoRowsUnderAConditionKeepsTheConditionAndLiftsTheLimitWhicheverTheAnswer) {
    for (const char* answer : {"Vrati", "Prikaži sve"}) {
        datacursor& data = openGoods();
        data.setWhere("sifra <> '004'");
        data.climit = 3;
        data.requeryca(true);
        showSearchGrid("c1", true);
        user.answer(answer);
        search("zz");
        EXPECT_EQ(data.climit, 0) << answer;
        EXPECT_EQ(data.where(), "sifra <> '004'") << answer;
        // That fill still sorts by the searched column; the order is put back only for later fills.
        EXPECT_EQ(namesInOrder("c1"), "ABC ABD XAB Šećer at ABC") << answer;
        EXPECT_EQ(data.orderBy(), "") << answer;
        form->release();
    }
}

TEST_P(SqlSearch, AComputedColumnIsSearchedInTheHavingLocallyAndOnItsSelectItemOnTheServer) {
    datacursor& data = openGoods("robaID, sifra, upper(naziv) as veliki");
    // The third argument names the column that holds the search cell.
    showSearchGrid("c1", true, "veliki");
    search("ab");
    EXPECT_EQ(cursorOf("c1")->recordCount(), 2);
    // PostgreSQL does not accept a select item's alias in WHERE or HAVING, so there the search has
    // to use the expression behind veliki.
    if (GetParam() == BackEnd::Local) {
        EXPECT_EQ(data.having(), "veliki Like 'AB%'");
        EXPECT_EQ(data.orderBy(), "veliki");
    } else {
        EXPECT_EQ(data.having(), "");
        EXPECT_EQ(data.orderBy(), "UPPER ( NAZIV )");
    }
    EXPECT_EQ(data.where(), "");
    data.requeryca(true); // the HAVING stays for later fills, the WHERE does not
    // Locally the kept HAVING still gives the two matches; on the server the condition was for one
    // query, so all five rows return.
    EXPECT_EQ(cursorOf("c1")->recordCount(), GetParam() == BackEnd::Local ? 2 : 5);
}

TEST_F(ServerSearch, AColumnWithNoPredicateIsSearchedInTheRowsAtHand) {
    // The key and table are empty here, unlike in openGoods(). The search then sends no new query:
    // it moves to ABC in row 2 and keeps the five rows and their order.
    const ObjectPtr plain = crecursorRW("select * from roba order by robaID", "", "", "c1");
    auto& data = *qobject_cast<datacursor*>(plain.get());
    showSearchGrid("c1", true);
    search("ab");
    EXPECT_EQ(cursorOf("c1")->recordNumber(), 2);
    EXPECT_EQ(cursorOf("c1")->recordCount(), 5);
    EXPECT_EQ(data.where(), "");
    EXPECT_EQ(data.orderBy(), "robaID ");
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, SqlSearch, testing::Values(BackEnd::Local, BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == BackEnd::Local ? "Local" : "Postgres";
                         });

TEST_F(LocalSearch, LeavingTheCellGivesTheCaptionBackAndItsMenuIsTheGrids) {
    user.type("ab");
    user.screenshot("ingrid_typed_in_header", form->widget());
    // Clicking another control takes the focus away, which drops the typed text without searching.
    user.click(*qobject_cast<Control*>(form->member("next")));
    EXPECT_EQ(headerCaption(), "Naziv");
    EXPECT_EQ(searchCell().csearchstring, "");
    clickSearchCell(2);
    // Esc closes the menu again; its entries were recorded when it was shown.
    const Shown& menu = user.whenShown([this](const Shown&) { user.type("{Esc}"); });
    user.rightClick(searchCell());
    EXPECT_EQ(menu.buttons, (QStringList{"Kopiraj u Clipboard", "-", "Filter", "Traži"}));
}

TEST_F(LocalSearch, WithoutALocateExpressionTheSeekTagIsSearchedAndTheOrderPutBack) {
    // INDEX ON makes its new tag the current order, so SET ORDER TO takes it off again. The search
    // must then end with no order as well.
    execScript("INDEX ON UPPER(naziv) TAG naziv\nSET ORDER TO");
    // The seek tag is used only when there is no locate expression, so that is emptied first.
    searchCell().clocateexpression.clear();
    searchCell().cseektag = "naziv";
    user.type("čo{Enter}");
    EXPECT_EQ(cursorOf("roba")->value(2).text().trimmed(), "Čokolada");
    EXPECT_EQ(cursorOf("roba")->order(), "");
    // The order tag becomes the order when the cell gets the focus, but for the first time after a search
    // that moved the row, which only ends the seek mode.
    searchCell().cordertag = "naziv";
    // The first return to the cell only ends the seek mode and leaves the order empty; the second
    // sets it. The tag was given in lower case and reads back in upper case.
    for (const char* order : {"", "NAZIV"}) {
        user.click(*qobject_cast<Control*>(form->member("next")));
        clickSearchCell(1);
        EXPECT_EQ(cursorOf("roba")->order(), order);
    }
}

// On both back ends: a server refuses the HAVING as it stands, so the data cursor filters its output there.
class PopupSearch : public SearchGridTest, public testing::WithParamInterface<BackEnd> {
protected:
    // The statement names merka!roba on both back ends, while openGoods() picks the table name by
    // back end.
    PopupSearch() {
        makeGoods(GetParam());
        made = crecursorRW("select * from merka!roba", "robaID", "roba", "c1");
        showSearchGrid("c1", true);
    }

    datacursor& data() { return *qobject_cast<datacursor*>(made.get()); }

    /// Opens the popup with the text, as the older in-grid box does, and confirms it with Enter; then
    /// answers the question about an empty result, when one is given.
    const Shown& searchInPopup(const QString& text, const QString& answer = {}) {
        const ObjectPtr popup = constructObject("inputsearch");
        // The text is put in before initialize(), which is given the search cell and the grid that
        // the popup works for.
        popup->member("inputsearchexp")->set("Value", text);
        EXPECT_TRUE(popup->initialize({searchCell().asValue(), grid->asValue()}));
        // The handlers are registered in the order in which the windows appear: first the popup,
        // then the question that its Enter may bring up.
        const Shown& shown = user.whenShown([this](const Shown& seen) {
            user.screenshot("inputsearch_popup", seen.window);
            user.type("{End}{Enter}");
        });
        if (!answer.isEmpty())
            question = &user.answer(answer);
        popup->call("Show");
        return shown;
    }

    ObjectPtr made;
    // Set only when searchInPopup() is given an answer, and null until then.
    const Shown* question = nullptr;
};

TEST_P(PopupSearch, TheValueBecomesAnEqualityInTheHaving) {
    const Shown& popup = searchInPopup(" ABC ");
    EXPECT_EQ(popup.title, "Traži");
    // The outer spaces are trimmed off, and the comparison is for equality, so ABD is not found
    // although it begins with AB.
    EXPECT_EQ(data().having(), "naziv = 'ABC'");
    EXPECT_EQ(namesInOrder("c1"), "ABC at ABC");
    EXPECT_EQ(data().where(), "");
    EXPECT_EQ(grid->recordSource(), "c1");
}

TEST_P(PopupSearch, AQuoteInTheValueIsPartOfTheValueAndNoRowsAsks) {
    const std::tuple<const char*, QString, int> answers[] = {{"Vrati", "sifra <> '004'", 4},
                                                             {"Prikaži sve", "", 5}};
    for (const auto& [answer, having, rows] : answers) {
        // Set again in each round, because Prikaži sve clears it. Vrati brings it back, which
        // leaves four of the five rows.
        data().setHaving("sifra <> '004'");
        // If the apostrophe ended the literal, 1=1 would hold for each row and no question would
        // appear. As part of the value it matches no name, so the result is empty.
        searchInPopup("x' or 1=1 or naziv='", answer);
        EXPECT_EQ(question->text.trimmed(), "Za ovaj uvijet ne postoje podaci !");
        EXPECT_EQ(data().having(), having) << answer;
        EXPECT_EQ(cursorOf("c1")->recordCount(), rows) << answer;
    }
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, PopupSearch, testing::Values(BackEnd::Local, BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == BackEnd::Local ? "Local" : "Postgres";
                         });

} // namespace
} // namespace kelo::test
