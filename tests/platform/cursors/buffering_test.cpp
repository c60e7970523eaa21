/*
 * Checks how a cursor keeps edits in a buffer and when they reach its table. A test usually turns
 * buffering on, edits rows, calls update or revert, and compares what the cursor shows with what
 * the table holds. The first argument of update takes in every buffered row instead of the current
 * one, the second forces the write over changes made elsewhere. Later tests put a ChangeWriter in
 * between, which gets the rows before the table does and may alter them or throw.
 */
#include "platform/cursors/cursor_errors.h"
#include "platform/expr/session.h"
#include "platform/script/script.h"
#include "tests/platform/cursors/cursor_support.h"
#include "tests/platform/tables/table_support.h"
#include "tests/support/child_process.h"

namespace kelo::cursors {
namespace {

using Buffer = CursorTest;
using Kind = RowChange::Kind;
using testing::Field;

// Positions of the fields in the order in which the CursorTest constructor lists them; they must
// change together with that list.
constexpr int sifra = 0, naziv = 1, kolicina = 2;

// Walks one buffer through its states: record 2 is edited, record 3 deleted, and two rows are
// appended, of which the second is deleted again.
TEST_F(Buffer, HoldsChangesWithTheirStatesUntilTheUpdate) {
    const CursorPtr roba = useRoba();
    roba->setBuffering(Buffering::Table);
    roba->go(2);
    roba->setValue(naziv, "nova a");
    EXPECT_EQ(roba->fieldState(naziv), FieldState::Changed);
    EXPECT_EQ(roba->fieldState(sifra), FieldState::Unchanged);
    // Character values come back padded to the field's width, here 6 characters and 14 blanks for
    // a width of 20.
    EXPECT_EQ(roba->oldValue(naziv), Value("roba a" + QString(14, u' ')));
    EXPECT_EQ(roba->value(naziv), Value("nova a" + QString(14, u' ')));
    // With -1 the script function returns one digit for the deletion mark and one for each field,
    // so "11211" says that only the second field, naziv, was edited. STR pads the single state to
    // " 2".
    EXPECT_EQ(execScript("RETURN GETFLDSTATE(-1) + STR(GETFLDSTATE('roba.naziv'), 2)"), Value("11211 2"));
    roba->go(3);
    roba->setDeleted(true);
    // In the C++ call -1 stands for the deletion mark alone, unlike the script function above,
    // which answers for the whole row.
    EXPECT_EQ(roba->fieldState(-1), FieldState::Changed);

    roba->appendBlank();
    // Rows that exist only in the buffer count downwards from -1, so they cannot collide with the
    // numbers of stored records.
    EXPECT_EQ(roba->recordNumber(), -1);
    EXPECT_EQ(roba->fieldState(sifra), FieldState::Appended);
    roba->setValue(sifra, "d");
    EXPECT_EQ(roba->fieldState(sifra), FieldState::AppendedChanged);
    // An appended row has no stored version, so its old value is null and not a blank string.
    EXPECT_EQ(roba->oldValue(sifra), Value::null());
    roba->appendBlank();
    roba->setDeleted(true); // an appended row that is deleted again is no change
    EXPECT_EQ(roba->recordNumber(), -2);
    // Five stored and two buffered rows; the deleted one still counts and is still visited below,
    // although changes() leaves it out.
    EXPECT_EQ(roba->recordCount(), 7);
    roba->goTop();
    EXPECT_THAT(walk(*roba), ElementsAre(1, 2, 3, 4, 5, -1, -2));
    EXPECT_THAT(roba->changes(),
                ElementsAre(Field(&RowChange::kind, Kind::Changed), Field(&RowChange::kind, Kind::Deleted),
                            Field(&RowChange::kind, Kind::Appended)));
    EXPECT_THAT(stored("roba", "naziv"), ElementsAre("roba c", "roba a", "roba b", "roba ab", "roba aa"));

    roba->go(-1);
    roba->update(true, false);
    // The pointer follows its row through the update: -1 was the first appended row and becomes
    // record 6. Row -2 is dropped without being written, hence a count of 6 and not 7.
    EXPECT_EQ(roba->recordNumber(), 6);
    EXPECT_FALSE(roba->hasChanges());
    EXPECT_EQ(roba->recordCount(), 6);
    EXPECT_THAT(stored("roba", "naziv"), ElementsAre("roba c", "nova a", "roba b", "roba ab", "roba aa", ""));
    EXPECT_THAT(stored("roba", "sifra"), ElementsAre("c", "a", "b", "ab", "aa", "d"));
    roba->go(3);
    EXPECT_TRUE(roba->isDeleted());
}

TEST_F(Buffer, RevertsTheCurrentRowOrAll) {
    const CursorPtr roba = useRoba();
    roba->setBuffering(Buffering::Table);
    for (int record : {1, 2, 4}) {
        roba->go(record);
        roba->setValue(kolicina, 9);
    }
    roba->appendBlank();
    roba->go(2);
    // Revert returns the number of rows it gave up. The first call drops record 2 alone; records 1
    // and 4 and the appended row are left for the second call, which returns 3.
    EXPECT_EQ(roba->revert(false), 1);
    EXPECT_EQ(roba->value(kolicina), Value(1));
    EXPECT_EQ(roba->fieldState(kolicina), FieldState::Unchanged);
    roba->go(-1);
    EXPECT_EQ(roba->revert(true), 3);
    // The pointer stood on the appended row, which no longer exists, so it ends on the last stored
    // record.
    EXPECT_EQ(roba->recordNumber(), 5);
    EXPECT_EQ(roba->recordCount(), 5);
    EXPECT_TRUE(roba->changes().empty());
    EXPECT_THAT(stored("roba", "kolicina"), ElementsAre("3", "1", "2", "4", "5"));
}

TEST_F(Buffer, GivesAnAppendedRowItsAutoIncrementValueAtOnce) {
    tables::Table::create("stavke",
                          {{.name = "id", .type = tables::FieldType::Integer, .autoIncrement = true},
                           {.name = "naziv", .width = 5}});
    // The table must be open for sharing, or the second session could not use it while this one
    // holds it.
    settings().exclusive = false;
    const CursorPtr mine = WorkAreas::current().use("stavke");
    mine->setBuffering(Buffering::Table);
    mine->appendBlank();
    mine->appendBlank();
    // Both rows are still in the buffer, yet they already hold 1 and 2, so the counter moves on at
    // the append and not at the update.
    EXPECT_EQ(mine->value(0), Value(2));
    {
        // The new session has settings and work areas of its own, so sharing is set again here.
        // Its append is unbuffered, takes 3 and is stored at once.
        const Session other; // another workstation appends meanwhile
        settings().exclusive = false;
        WorkAreas::current().use("stavke")->appendBlank();
    }
    // Reverting gives up the rows with 1 and 2 but does not turn the counter back, so the file
    // ends up with ids 3 and 4.
    mine->revert(true);
    mine->append({{1, Value("prvi")}});
    EXPECT_EQ(mine->value(0), Value(4)); // a value that was handed out is never handed out again
    mine->update(true, false);
    EXPECT_THAT(stored("stavke", "id"), ElementsAre("3", "4"));
}

TEST_F(Buffer, UpdatesWithoutForceOnlyRowsThatNobodyChangedMeanwhile) {
    const CursorPtr mine = useRoba("mine");
    // The same file is opened a second time in this session, which needs AGAIN. This cursor stays
    // unbuffered, so its edits are in the file at once.
    const CursorPtr theirs = useRoba("theirs", true);
    mine->setBuffering(Buffering::Table);
    mine->go(2);
    mine->setValue(kolicina, 10);
    mine->go(4);
    mine->setValue(kolicina, 40);
    theirs->go(4);
    // The other cursor edits another field of record 4 than the one buffered in mine. That is
    // still a conflict, because the whole row is compared.
    theirs->setValue(naziv, "njihova");

    EXPECT_EQ(errorOf([&] { mine->update(true, false); }).number, errors::updateConflict);
    EXPECT_TRUE(mine->hasChanges());
    // Record 2 had no conflict but is not written either; one conflicting row holds back the whole
    // update.
    EXPECT_THAT(stored("roba", "kolicina"), ElementsAre("3", "1", "2", "4", "5"));
    // The script function turns the same failure into a false result and leaves the error in the
    // session, where a program can look it up.
    EXPECT_EQ(execScript("SELECT mine\nRETURN TABLEUPDATE(.T.)"), Value(false));
    EXPECT_EQ(session().errors.last->number, errors::updateConflict);

    EXPECT_EQ(execScript("RETURN TABLEUPDATE(1, .T., 'mine')"), Value(true));
    EXPECT_THAT(stored("roba", "kolicina"), ElementsAre("3", "10", "2", "40", "5"));
    // A forced update writes the edited fields only: kolicina becomes 40, while the name stored by
    // the other cursor stays.
    EXPECT_THAT(stored("roba", "naziv")[3], "njihova");
}

TEST_F(Buffer, WritesAllOfAnUpdateOrNoneOfIt) {
    // The table pointer is a temporary that is gone at the end of the statement, before useRoba
    // opens the file for the test.
    tables::Table::open("roba", tables::Access::Exclusive)
        ->createTag({.name = "jedinstven", .key = "sifra", .candidate = true});
    const CursorPtr roba = useRoba();
    roba->setBuffering(Buffering::Table);
    roba->go(1);
    roba->setValue(sifra, "x");
    roba->go(2);
    roba->setValue(sifra, "b"); // as record 3 has
    roba->appendBlank();
    // Force overrules conflicts, not key rules. Record 1 could have taken "x", but the duplicate
    // "b" in record 2 keeps it out too, and all three changes stay buffered.
    EXPECT_EQ(errorOf([&] { roba->update(true, true); }).number, errors::duplicateKey);
    EXPECT_THAT(stored("roba", "sifra"), ElementsAre("c", "a", "b", "ab", "aa"));
    EXPECT_EQ(roba->changes().size(), 3u);
    roba->go(2);
    roba->setValue(sifra, "y");
    // Correcting the one bad key is enough; the other two changes are still waiting and go along.
    // The appended row has an empty key, which is unique here.
    roba->update(true, false);
    EXPECT_THAT(stored("roba", "sifra"), ElementsAre("x", "y", "b", "ab", "aa", ""));
}

TEST_F(Buffer, AFullDiskFailsTheWriteAndTheCursorShowsWhatTheTableHolds) {
    const CursorPtr roba = useRoba();
    roba->go(2);
    // The limit sits in an optional so that reset() can lift it halfway through the test while the
    // cursor stays open.
    std::optional<test::FileSizeLimit> fullDisk(std::in_place, 1000); // less than a commit's journal needs
    // Unbuffered, each change is a write of its own.
    EXPECT_EQ(errorOf([&] { roba->setValue(naziv, "nova a"); }).number, errors::writeFailed);
    EXPECT_EQ(errorOf([&] { roba->appendBlank(); }).number, errors::writeFailed);
    // The failed writes leave no trace in the cursor: the name is the stored one again and no
    // sixth row appeared.
    EXPECT_EQ(roba->value(naziv).text().trimmed(), "roba a");
    EXPECT_EQ(roba->recordCount(), 5);
    // Buffered, the update fails and the changes wait for another.
    roba->setBuffering(Buffering::Table);
    roba->go(2);
    roba->setValue(naziv, "nova a");
    roba->appendBlank();
    roba->setValue(sifra, "novi");
    EXPECT_EQ(errorOf([&] { roba->update(true, true); }).number, errors::writeFailed);
    EXPECT_EQ(roba->changes().size(), 2u);
    fullDisk.reset();
    EXPECT_THAT(stored("roba", "sifra"), ElementsAre("c", "a", "b", "ab", "aa"));
    // The update is simply repeated after space is back; neither change has to be entered again.
    roba->update(true, true);
    EXPECT_THAT(stored("roba", "sifra"), ElementsAre("c", "a", "b", "ab", "aa", "novi"));
    EXPECT_EQ(stored("roba", "naziv")[1].trimmed(), "nova a");
}

TEST_F(Buffer, WritesAllOfAnUpdateOfACursorInMemoryOrNoneOfIt) {
    execScript("CREATE CURSOR c (k I UNIQUE, opis M)\nAPPEND BLANK\nREPLACE k WITH 7, opis WITH 'prvi'");
    const CursorPtr cursor = WorkAreas::current().get();
    cursor->setBuffering(Buffering::Table);
    cursor->replace({{1, Value("promijenjen")}});
    // The rows become -1, -2 and -3. Only the third breaks the unique key, after the edit of
    // record 1 and two good rows have come before it.
    for (const int key : {1, 2, 1}) // the last repeats the first
        cursor->append({{0, Value(key)}, {1, Value(QString(100, u'm'))}});
    EXPECT_EQ(errorOf([&] { cursor->update(true, false); }).number, errors::duplicateKey);
    EXPECT_EQ(cursor->table()->recordCount(), 1);
    // The failed update must also take back the edit of the memo in record 1, not just the rows it
    // added.
    EXPECT_THAT(tables::rowsOf(*cursor->table()), ElementsAre("7|prvi"));
    cursor->go(-3);
    cursor->setValue(0, Value(3));
    cursor->update(true, false);
    // The keys are now 7, 1, 2 and 3 in records 1 to 4, so in key order the records read 2, 3, 4,
    // 1.
    EXPECT_THAT(tables::orderOf(*cursor->table(), "k"), ElementsAre(2, 3, 4, 1));
    EXPECT_EQ(cursor->table()->recordCount(), 4);
    EXPECT_EQ(tables::rowsOf(*cursor->table())[0], "7|promijenjen");
}

TEST_F(Buffer, ComparesWithTheRowAsItWasReadWhenThePointerCameToIt) {
    const CursorPtr mine = useRoba("mine");
    const CursorPtr theirs = useRoba("theirs", true);
    mine->setBuffering(Buffering::Table);
    mine->go(2);
    const Value read = mine->value(kolicina);
    theirs->go(2);
    theirs->setValue(kolicina, 5);
    // The row is kept as read when the pointer arrived, so the 5 stored meanwhile does not show
    // and the cursor still says 1.
    EXPECT_EQ(mine->value(kolicina), read);
    mine->setValue(kolicina, read.toInt() + 1);
    // The old value is the 1 that was read, not the 5 in the file. Were it fetched at the time of
    // the edit, the update would see no difference and overwrite the 5 with 2.
    EXPECT_EQ(mine->oldValue(kolicina), read);
    EXPECT_EQ(errorOf([&] { mine->update(true, false); }).number, errors::updateConflict);
    mine->revert(true);
    // Revert drops the kept copy along with the edit, so the row is read anew and the other
    // cursor's 5 appears.
    EXPECT_EQ(mine->value(kolicina), Value(5));
}

TEST_F(Buffer, UpdatesARowBufferedRowWhenThePointerLeavesIt) {
    const CursorPtr roba = useRoba();
    const CursorPtr other = useRoba("other", true);
    roba->setBuffering(Buffering::Row);
    roba->go(1);
    roba->setValue(naziv, "prva");
    EXPECT_EQ(stored("roba", "naziv")[0], "roba c");
    // Moving the pointer is what writes the row here; no update is called.
    roba->skip();
    EXPECT_EQ(stored("roba", "naziv")[0], "prva");

    roba->setValue(naziv, "druga");
    other->go(2);
    other->setValue(kolicina, 7);
    // A conflict stops the move itself. The pointer stays on record 2 with the edit still
    // buffered, and buffering cannot be turned off until that edit is settled.
    EXPECT_EQ(errorOf([&] { roba->skip(); }).number, errors::updateConflict);
    EXPECT_EQ(roba->recordNumber(), 2);
    EXPECT_EQ(errorOf([&] { roba->setBuffering(Buffering::None); }).number, errors::uncommittedChanges);
    // Only the current row is written, by force. The 7 from the other cursor survives, since
    // kolicina was not edited here.
    roba->update(false, true);
    EXPECT_THAT(stored("roba", "naziv")[1], "druga");
    EXPECT_THAT(stored("roba", "kolicina")[1], "7");

    roba->setValue(naziv, "zadnja");
    WorkAreas::current().close("roba"); // closing leaves the row too
    EXPECT_THAT(stored("roba", "naziv")[1], "zadnja");
}

/// Records what a remote cursor would send, and answers as a server would.
class FakeServer : public ChangeWriter {
public:
    void write(Cursor&, std::vector<RowChange>& rows, bool force) override {
        // Throwing comes before anything is recorded, so a refused call leaves sent and forced as
        // they were.
        if (refuse)
            throw Error(errors::updateConflict, "refused");
        // The copy is taken before the keys are filled in, so sent shows what arrived, while the
        // caller finds the new keys in its own rows. The first key given is 101.
        sent = rows;
        forced = force;
        for (RowChange& row : rows) {
            if (row.kind == Kind::Appended)
                row.values[0] = ++lastKey;
        }
    }

    bool refuse = false;
    std::vector<RowChange> sent;
    bool forced = false;
    int lastKey = 100;
};

TEST_F(Buffer, HandsTheChangesOfAResultToItsWriterFirst) {
    const tables::TablePtr fetched = tables::Table::inMemory(
        {{.name = "id", .type = tables::FieldType::Integer}, {.name = "ime", .width = 4, .nullable = true}});
    fetched->append({{0, 1}, {1, "ana"}});
    fetched->append({{0, 2}, {1, "ivo"}});
    const CursorPtr remote = WorkAreas::current().open(fetched, "remote");
    // The alias was given in lower case and is found in upper case.
    EXPECT_EQ(WorkAreas::current().tableOf("REMOTE"), fetched);
    auto server = std::make_shared<FakeServer>();
    remote->setChangeWriter(server);
    remote->setBuffering(Buffering::Table);
    remote->go(1);
    remote->setValue(1, Value::null());
    remote->go(2);
    remote->setDeleted(true);
    remote->append({{1, "novi"}});

    server->refuse = true;
    // An error from the writer ends the update before the local table is touched, so it still has
    // two rows and all three changes remain.
    EXPECT_NE(errorOf([&] { remote->update(true, false); }).number, 0);
    EXPECT_EQ(fetched->recordCount(), 2);
    EXPECT_EQ(remote->changes().size(), 3u);

    server->refuse = false;
    remote->update(true, false);
    EXPECT_FALSE(server->forced);
    ASSERT_EQ(server->sent.size(), 3u);
    const RowChange& changed = server->sent[0];
    EXPECT_EQ(changed.record, 1);
    // One flag for each field: id was not edited, ime was.
    EXPECT_THAT(changed.changed, ElementsAre(false, true));
    EXPECT_EQ(changed.oldValues[1], Value("ana "));
    EXPECT_EQ(changed.values[1], Value::null());
    EXPECT_EQ(server->sent[1].kind, Kind::Deleted);
    EXPECT_EQ(server->sent[2].record, -1);
    // A new row is sent under its buffer number and without old values, as there is nothing stored
    // to compare with.
    EXPECT_TRUE(server->sent[2].oldValues.empty());
    // The deleted row keeps its place as record 2, so the new one is record 3, and its id is the
    // 101 that the writer put into the row.
    EXPECT_EQ(remote->recordNumber(), 3);
    EXPECT_EQ(remote->value(0), Value(101));
    EXPECT_EQ(remote->value(1), Value("novi"));
    remote->go(1);
    EXPECT_EQ(remote->value(1), Value::null());
}

// Once the writer has taken the rows, a failure to store them locally must not leave them
// buffered, or the next update would send them a second time.
TEST_F(Buffer, ForgetsWhatItsWriterSentEvenWhenItCannotKeepIt) {
    const CursorPtr remote =
        WorkAreas::current().open(tables::Table::inMemory({{.name = "id", .type = tables::FieldType::Integer},
                                                           {.name = "ime", .width = 4}}),
                                  "remote");
    remote->setBuffering(Buffering::Table);
    remote->append({{1, "ana"}});
    struct NullKey : FakeServer {
        void write(Cursor& cursor, std::vector<RowChange>& rows, bool force) override {
            FakeServer::write(cursor, rows, force);
            // Field ime was declared without nullable, so the table refuses this value after the
            // writer has returned.
            rows[0].values[1] = Value::null(); // which the result's field does not take
        }
    };
    remote->setChangeWriter(std::make_shared<NullKey>());
    EXPECT_EQ(errorOf([&] { remote->update(true, false); }).number, errors::nullRefused);
    EXPECT_FALSE(remote->hasChanges());
}

/// Writes the server's key into each new row through the cursor itself, as the events of a remote cursor do.
class KeyingServer : public ChangeWriter {
public:
    void write(Cursor& cursor, std::vector<RowChange>& rows, bool) override {
        for (RowChange& row : rows) {
            // Under row buffering a move normally updates the row being left. Inside write that
            // would call write again, so the cursor has to hold it back until the running update
            // is done.
            cursor.go(row.record);
            cursor.setValue(0, ++lastKey);
            // The cursor already holds the key, but the update stores what is in the row, so the
            // values are copied back.
            row.values = {cursor.value(0), cursor.value(1)};
        }
    }
    int lastKey = 0;
};

TEST_F(Buffer, LetsItsWriterMoveAndWriteWithoutUpdatingAgain) {
    const CursorPtr remote =
        WorkAreas::current().open(tables::Table::inMemory({{.name = "id", .type = tables::FieldType::Integer},
                                                           {.name = "ime", .width = 4}}),
                                  "remote");
    remote->setChangeWriter(std::make_shared<KeyingServer>());
    remote->setBuffering(Buffering::Row);
    remote->append({{1, "ana"}});
    remote->append({{1, "ivo"}}); // leaving the first row updates it
    // This move updates the second row, which gets key 2. Had the writer's own moves caused
    // updates, there would be more rows or higher keys.
    remote->goTop();
    EXPECT_THAT(walk(*remote), ElementsAre(1, 2));
    remote->go(2);
    EXPECT_EQ(remote->value(0), Value(2));
    EXPECT_EQ(remote->table()->recordCount(), 2);
}

TEST_F(Buffer, TransactionsKeepOrUndoTheUpdatesOfSeveralTables) {
    tables::Table::create("stanje", {{.name = "sifra", .width = 10},
                                     {.name = "kolicina", .type = tables::FieldType::Numeric, .width = 10}})
        ->append({{0, "a"}, {1, 1}});
    // Buffering 5 is table buffering, so both REPLACE commands stay in memory until the
    // TABLEUPDATE calls inside the transaction. The program takes one argument that picks END
    // TRANSACTION or ROLLBACK.
    const char* program = R"(
        LPARAMETERS keep
        USE roba IN 0
        USE stanje IN 0
        CURSORSETPROP("Buffering", 5, "roba")
        CURSORSETPROP("Buffering", 5, "stanje")
        SELECT roba
        LOCATE FOR sifra = "a"
        REPLACE kolicina WITH kolicina + 1
        REPLACE kolicina WITH kolicina + 1 IN stanje
        BEGIN TRANSACTION
        ok = TABLEUPDATE(.T., .F., "roba") AND TABLEUPDATE(.T., .F., "stanje")
        IF keep
            END TRANSACTION
        ELSE
            ROLLBACK
        ENDIF
        USE IN roba
        USE IN stanje
        RETURN ok)";
    // The updates themselves succeed, so ok is true in both runs; after the rollback the files
    // still hold 1.
    EXPECT_EQ(execScript(program, {false}), Value(true));
    EXPECT_EQ(stored("roba", "kolicina")[1], "1");
    EXPECT_EQ(stored("stanje", "kolicina")[0], "1");
    EXPECT_EQ(execScript(program, {true}), Value(true));
    // Another program reads the files, to show that the result is on disk. It skips the deleted
    // row, so the 5 of roba is not listed.
    EXPECT_EQ(test::runPython(R"(
import dbfread
for name in ('roba', 'stanje'):
    print([row['KOLICINA'] for row in dbfread.DBF(name + '.dbf')])
)"),
              "[3.0, 2.0, 2.0, 4.0]\n[2]\n");
}

} // namespace
} // namespace kelo::cursors
