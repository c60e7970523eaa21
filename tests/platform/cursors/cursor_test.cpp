/*
 * Checks where a cursor's pointer goes and what it shows there: at both ends of the table, under
 * an order, a filter, a key range or hidden deleted rows, and after a search. Most tests move a
 * cursor on roba and compare the record numbers it visits. In key order these are 2, 5, 4, 3, 1,
 * and without record 5 where deleted rows are hidden. Settings belong to the session, so a change
 * to them affects a cursor that is already open.
 */
#include "platform/cursors/cursor_errors.h"
#include "platform/script/script.h"
#include "tests/platform/cursors/cursor_support.h"

namespace kelo::cursors {
namespace {

using Pointer = CursorTest;

TEST_F(Pointer, StopsBeforeTheFirstAndPastTheLastRow) {
    const CursorPtr roba = useRoba();
    EXPECT_EQ(roba->recordNumber(), 1);
    EXPECT_FALSE(roba->isBeforeFirst());
    EXPECT_THAT(walk(*roba), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_TRUE(roba->isPastLast());
    // Past the end the number is one more than the count, and fields read as blanks of their full
    // width. Reading is allowed there, writing and a further step are not.
    EXPECT_EQ(roba->recordNumber(), 6);
    EXPECT_EQ(roba->value(1), Value(QString(20, u' ')));
    EXPECT_EQ(errorOf([&] { roba->skip(); }).number, errors::endOfFile);
    EXPECT_EQ(errorOf([&] { roba->setValue(0, "x"); }).number, errors::endOfFile);
    roba->skip(-1);
    EXPECT_EQ(roba->recordNumber(), 5);

    roba->goTop();
    roba->skip(-1);
    EXPECT_TRUE(roba->isBeforeFirst());
    // Before the first row the number is 1, the same as on it, so only isBeforeFirst() tells the
    // two apart.
    EXPECT_EQ(roba->recordNumber(), 1);
    EXPECT_EQ(errorOf([&] { roba->skip(-1); }).number, errors::beginningOfFile);
    // The place before the first row counts as a step of its own: two steps from there lead to
    // record 2, not 3.
    roba->skip(2);
    EXPECT_EQ(roba->recordNumber(), 2);
    // A step that is too long stops at the end without an error; an error comes only when the
    // pointer already stands there.
    roba->skip(-5);
    EXPECT_TRUE(roba->isBeforeFirst());
    roba->skip(9);
    EXPECT_TRUE(roba->isPastLast());

    EXPECT_EQ(errorOf([&] { roba->go(6); }).number, errors::recordOutOfRange);
    EXPECT_EQ(errorOf([&] { roba->go(-1); }).number, errors::recordOutOfRange);
    roba->go(5);
    EXPECT_TRUE(roba->isDeleted());
    // The four fields have positions 0 to 3, so these are the nearest values outside on either
    // side.
    for (const int field : {-1, 4})
        EXPECT_EQ(errorOf([&] { roba->value(field); }).number, errors::badArgument);
}

TEST_F(Pointer, StandsAtBothEndsOfAnEmptyCursor) {
    const CursorPtr empty =
        WorkAreas::current().open(tables::Table::inMemory({{.name = "a", .width = 1}}), "e");
    // With no rows both ends are the same place, and the number is the count plus one, which is 1.
    for (const auto& move :
         std::vector<std::function<void()>>{[&] { empty->goTop(); }, [&] { empty->goBottom(); }}) {
        move();
        EXPECT_TRUE(empty->isBeforeFirst() && empty->isPastLast());
        EXPECT_EQ(empty->recordNumber(), 1);
    }
}

TEST_F(Pointer, ShowsOnlyWhatTheOrderTheFilterAndTheDeletionMarkLeave) {
    settings().hideDeleted = true;
    const CursorPtr roba = useRoba();
    roba->setOrder("SIFRA");
    roba->goTop();
    EXPECT_THAT(walk(*roba), ElementsAre(2, 4, 3, 1));
    roba->goBottom();
    EXPECT_THAT(walkBack(*roba), ElementsAre(1, 3, 4, 2));
    roba->setOrder("sifra", true);
    EXPECT_EQ(roba->order(), "SIFRA");
    roba->goTop();
    EXPECT_THAT(walk(*roba), ElementsAre(1, 3, 4, 2));

    roba->setOrder("");
    // Records 3, 4 and 5 meet this condition, but 5 is deleted and shows up only once the setting
    // below is turned off.
    roba->setFilter("kolicina > 1 AND roba.sifra <> 'c'");
    roba->goTop();
    EXPECT_THAT(walk(*roba), ElementsAre(3, 4));
    settings().hideDeleted = false;
    roba->goTop();
    EXPECT_THAT(walk(*roba), ElementsAre(3, 4, 5));

    EXPECT_EQ(errorOf([&] { roba->setOrder("nema"); }).number, errors::unknownTag);
    EXPECT_EQ(errorOf([&] { roba->setFilter("kolicina >"); }).number, errors::syntax);
    // The text parses; its types only clash when it is worked out. It must be refused here all the
    // same, and the filter set before has to stay in force.
    EXPECT_EQ(errorOf([&] { roba->setFilter("kolicina > 'x'"); }).number, errors::operandMismatch);
    EXPECT_EQ(roba->filter(), "kolicina > 1 AND roba.sifra <> 'c'");
}

TEST_F(Pointer, ViewsStepThroughVisibleRowsAndReadThemWithoutMovingThePointer) {
    settings().hideDeleted = true;
    const CursorPtr roba = useRoba();
    roba->setOrder("SIFRA");
    roba->setBuffering(Buffering::Table);
    roba->go(3);
    roba->setValue(1, "promijenjeno");
    roba->go(4);
    std::vector<int> forward;
    // Zero means both "start from the end" as an argument and "no more rows" as a result, which
    // works because no record has that number.
    for (int record = roba->visibleNext(0, true); record != 0; record = roba->visibleNext(record, true))
        forward.push_back(record);
    EXPECT_THAT(forward, ElementsAre(2, 4, 3, 1));
    std::vector<int> backward;
    for (int record = roba->visibleNext(0, false); record != 0; record = roba->visibleNext(record, false))
        backward.push_back(record);
    EXPECT_THAT(backward, ElementsAre(1, 3, 4, 2));
    // Record 3 is read with its buffered text although the pointer stands on 4, and RECNO() in the
    // expression gives the row being read.
    EXPECT_EQ(roba->evaluateAt(Expression("TRIM(naziv) + STR(RECNO(), 2)"), 3), Value("promijenjeno 3"));
    EXPECT_EQ(roba->recordNumber(), 4);
    EXPECT_EQ(roba->changes().size(), 1u); // stepping updated nothing
}

TEST_F(Pointer, SeeksPrefixesWholeKeysAndNeighbours) {
    const CursorPtr roba = useRoba();
    EXPECT_EQ(errorOf([&] { roba->seek("a"); }).number, errors::noOrder);
    roba->setOrder("sifra");
    struct Case {
        const char* key;
        bool exact, hidden, near, descending;
        bool found;
        int record; // 0 for EOF
    };
    // A key matches as a prefix unless exact is set. Descending, "a" first meets "ab" in record 4,
    // while an exact search goes on to record 2. With near set, a miss stops at the next visible
    // key: "bb" leads to "c", and the hidden "aa" to "ab", or to "a" when descending.
    const Case cases[] = {
        {"a", false, false, false, false, true, 2},  {"aa", false, false, false, false, true, 5},
        {"aa", false, true, false, false, false, 0}, {"aa", false, true, true, false, false, 4},
        {"bb", false, false, true, false, false, 1}, {"z", false, false, true, false, false, 0},
        {"a", false, false, false, true, true, 4},   {"a", true, false, false, true, true, 2},
        {"ab", true, false, false, false, true, 4},  {"a ", false, false, false, false, true, 2},
        {"aa", false, true, true, true, false, 2},
    };
    for (const Case& each : cases) {
        settings().exact = each.exact;
        settings().hideDeleted = each.hidden;
        settings().nearSeek = each.near;
        roba->setOrder("sifra", each.descending);
        EXPECT_EQ(roba->seek(QString(each.key)), each.found) << each.key;
        EXPECT_EQ(roba->found(), each.found);
        EXPECT_EQ(roba->isPastLast() ? 0 : roba->recordNumber(), each.record) << each.key << each.descending;
    }
    EXPECT_EQ(errorOf([&] { roba->seek(5); }).number, errors::typeMismatch);
}

TEST_F(Pointer, FollowsARowWhoseKeyItChanges) {
    const CursorPtr roba = useRoba();
    roba->setOrder("sifra");
    roba->goTop();
    roba->skip();
    roba->setValue(0, "zz"); // "aa" moves to the end
    // The pointer moves with the row to its new place after "c", so one step back is record 1.
    // From the old place it would have been record 2.
    roba->skip(-1);
    EXPECT_EQ(roba->recordNumber(), 1);
    roba->goTop();
    EXPECT_THAT(walk(*roba), ElementsAre(2, 4, 3, 1, 5));
}

TEST_F(Pointer, ShowsOnlyTheKeysWithinARange) {
    const CursorPtr roba = useRoba();
    EXPECT_EQ(errorOf([&] { roba->setKeyRange("a", "a"); }).number, errors::noOrder);
    roba->setOrder("sifra");
    // Limits match as prefixes and belong to the range: 'a' alone takes in "a", "aa" and "ab".
    // Either limit may be left out, and the bare command removes both.
    const std::vector<std::pair<const char*, std::vector<int>>> cases{
        {"SET KEY TO 'a'", {2, 5, 4}},
        {"SET KEY TO RANGE 'ab'", {4, 3, 1}},
        {"SET KEY TO RANGE 'aa', 'b'", {5, 4, 3}},
        {"SET KEY TO RANGE , 'aa'", {2, 5}},
        {"SET KEY TO", {2, 5, 4, 3, 1}},
    };
    for (const auto& [command, records] : cases) {
        execScript(command);
        roba->goTop();
        EXPECT_EQ(walk(*roba), records) << command;
    }
    execScript("SET KEY TO RANGE 'aa', 'b'");
    EXPECT_EQ(roba->keyRange()->low, Value("aa"));
    // The key exists but lies beyond the range, so the search does not find it.
    EXPECT_FALSE(roba->seek("c"));
    EXPECT_TRUE(roba->seek("b"));
    // Setting an order drops the range, even when it is the same tag again.
    roba->setOrder("sifra");
    EXPECT_FALSE(roba->keyRange());
}

TEST_F(Pointer, LocatesAndContinuesInTheOrderAndWithinTheFilter) {
    const CursorPtr roba = useRoba();
    roba->setOrder("sifra");
    std::vector<int> found{roba->locate("kolicina >= 2") ? roba->recordNumber() : 0};
    // The failing call leaves the pointer past the last row and clears found().
    while (roba->continueLocate())
        found.push_back(roba->recordNumber());
    EXPECT_THAT(found, ElementsAre(5, 4, 3, 1));
    EXPECT_TRUE(roba->isPastLast());
    EXPECT_FALSE(roba->found());

    settings().hideDeleted = true;
    // Of the amounts from 2 up, record 5 is hidden and 3 is filtered out, which leaves 4 and then
    // 1 in key order.
    roba->setFilter("sifra <> 'b'");
    EXPECT_TRUE(roba->locate("kolicina >= 2"));
    EXPECT_EQ(roba->recordNumber(), 4);
    EXPECT_TRUE(roba->continueLocate());
    EXPECT_EQ(roba->recordNumber(), 1);
    EXPECT_FALSE(roba->locate("sifra = 'aa'"));

    settings().hideDeleted = false;
    roba->setFilter("");
    WorkAreas::current().open(tables::Table::inMemory({{.name = "x", .width = 1}}), "other");
    EXPECT_TRUE(roba->locate("DELETED() AND RECNO() = 5")); // they mean roba, though another area is selected
    EXPECT_EQ(roba->recordNumber(), 5);
}

TEST_F(Pointer, ExpressionsReadAndBoundControlsWriteTheFieldsOfTheAreas) {
    const CursorPtr roba = useRoba();
    const CursorPtr result = WorkAreas::current().open(
        tables::Table::inMemory({{.name = "iznos", .type = tables::FieldType::Integer}}), "c1");
    result->append({{0, 7}});
    // Opening the result selected its area. Names without an alias and ALIAS() go by the selected
    // area, so roba has to be selected again.
    WorkAreas::current().select("roba");
    roba->go(3);
    EXPECT_EQ(evaluate("TRIM(naziv) + STR(kolicina * c1.iznos, 4) + ALIAS() + STR(SELECT('c1'), 2)"),
              Value("roba b  14ROBA 2"));
    // Storing through an expression goes to the current row of the area it names. Without
    // buffering the new name is in the file at once.
    Expression("c1.iznos").store(8);
    Expression("naziv").store("nova");
    EXPECT_EQ(result->value(0), Value(8));
    EXPECT_THAT(stored("roba", "naziv"), ElementsAre("roba c", "roba a", "nova", "roba ab", "roba aa"));
    EXPECT_EQ(errorOf([] { evaluate("nema.polje"); }).number, errors::unknownAlias);
}

} // namespace
} // namespace kelo::cursors
