/*
 * Tests indexes from the bytes of a single key up to index files used by two sessions. Random
 * writes go both to a table and to a plain list of rows, which are then compared through cursors,
 * the dump of a separate program and the bytes of the index file. The row at place n of the list
 * stands for record n + 1, so both must change in the same order. The other tests use small tables
 * whose expected record order is written out.
 */
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "tests/platform/tables/table_support.h"

#include <QRegularExpression>
#include <QtEndian>

#include <random>
#include <set>

namespace kelo::tables {
namespace {

using enum FieldType;
using Indexes = test::SessionTest;

TEST_F(Indexes, KeysHaveTheStoredForm) {
    const TablePtr table = Table::inMemory({{.name = "i", .type = Integer},
                                            {.name = "n", .type = Numeric, .width = 6, .decimals = 1},
                                            {.name = "d", .type = Date},
                                            {.name = "c", .width = 3},
                                            {.name = "x", .width = 2, .nullable = true},
                                            {.name = "t", .type = FieldType::DateTime}});
    const QDate day(2000, 1, 1); // Julian day 2451545
    table->append({{0, -2},
                   {1, -2.5_d},
                   {2, day},
                   {3, "čb"},
                   {4, Value::null()},
                   {5, kelo::DateTime(day, QTime(12, 0))}});
    const QByteArray record = table->record(1);
    // The integer -2 is fffffffe with its sign bit flipped. A number is a big-endian double: 2.5,
    // from -n, has only its sign bit flipped, while -2.5 has all its bits inverted, so that keys
    // sort as plain bytes. Noon adds half a day to the Julian day, which turns the last 8 of the
    // date's key into c. A null fills its width with zero bytes.
    const std::vector<std::tuple<const char*, QByteArray, size_t>> cases{
        {"i", QByteArray::fromHex("7ffffffe"), 1},
        {"n", QByteArray::fromHex("3ffbffffffffffff"), 1},
        {"-n", QByteArray::fromHex("c004000000000000"), 0},
        {"d", QByteArray::fromHex("c142b42c80000000"), 1},
        {"t", QByteArray::fromHex("c142b42cc0000000"), 1},
        {"UPPER(roba.c + DTOS(d)) + STR(n, 4) + STR(i, 1) + DTOS(t)", "\310B 20000101  -3*20000101", 5},
        {"c + ALLTRIM(c) + STR(RECNO(), 2)", "\350b \350b 1 ", 1},
        {"c + x", QByteArray("\350b \0\0", 5), 2},
        {"c + LOWER(x)", QByteArray("\350b \0\0", 5), 1},
        {"DELETED()", "F", 0}};
    // In the long key STR(n, 4) rounds -2.5 to -3, and STR(i, 1) gives an asterisk because -2 does
    // not fit in one character. ALLTRIM shortens c within its key, so the blank moves to the end
    // and the length stays 8.
    for (const auto& [text, expected, parts] : cases) {
        const KeyExpression expression(text, table->layout());
        // The filler shows up in the comparison if keyOf leaves a byte unwritten.
        QByteArray key(expression.length(), '?');
        expression.keyOf({table->layout(), record, 1}, key.data());
        EXPECT_EQ(key, expected) << text;
        EXPECT_EQ(expression.parts().size(), parts) << text;
    }
    // Blanks beyond the three characters of c can be dropped from a sought value, but abcd would
    // lose a letter and 2.5 is no integer, so these two have no key.
    const KeyExpression joined("UPPER(c) + STR(i, 3)", table->layout());
    EXPECT_EQ(joined.encodePart(0, "ž     "), "\216  ");
    EXPECT_EQ(joined.encodePart(0, "abcd"), std::nullopt);
    EXPECT_EQ(joined.encodePart(1, 7), "  7");
    EXPECT_EQ(KeyExpression("i", table->layout()).encode(2.5_d), std::nullopt);
}

/// Random writes, in transactions that are kept or abandoned, beside a plain list of the rows.
class RandomWrites : public test::SessionTest {
protected:
    struct Row {
        int id;
        std::string name;
        int amount;
        bool deleted;
    };
    using Entries = std::set<std::pair<std::string, int>>;

    RandomWrites() {
        table->createTag({.name = "id", .key = "id", .candidate = true});
        table->createTag({.name = "name", .key = "name"});
        table->createTag({.name = "live", .key = "amount", .condition = "NOT DELETED()"});
        table->createTag({.name = "widest", .key = "name + SPACE(200)"}); // two entries to an interior node
    }

    int below(size_t limit) { return static_cast<int>(random() % limit); }

    // So few characters make shared prefixes common. The tilde is the highest of them, which
    // expectSeeksToAgree relies on.
    std::string anyName() {
        std::string name(below(40), ' ');
        std::ranges::generate(name, [this] { return "ab ~"[below(4)]; });
        name.resize(40, ' ');
        return name;
    }

    void writeOnce() {
        // Braces evaluate their members from left to right, so the fixed seed gives the same rows
        // in each run. About one name in five is copied from an earlier row, to get equal keys.
        const Row row{below(20000),
                      below(5) == 0 && !rows.empty() ? rows[below(rows.size())].name : anyName(),
                      below(200) - 100, below(4) == 0};
        const int number = rows.empty() || below(2) == 0 ? 0 : below(rows.size()) + 1;
        const FieldValues values{{0, row.id}, {1, row.name.c_str()}, {2, row.amount}};
        const Error error = errorOf([&] {
            number == 0 ? void(table->append(values, row.deleted))
                        : table->update(number, values, row.deleted);
        });
        // Updating record 5 may keep its id: the holder is at place 4, which is 5 - 1. For an
        // append number is 0, and no place equals -1, so any holder makes a duplicate. Deleted
        // rows count too, as the id tag has no condition.
        const auto holder = std::ranges::find(rows, row.id, &Row::id);
        const bool isDuplicate = holder != rows.end() && holder - rows.begin() != number - 1;
        ASSERT_EQ(error.number, isDuplicate ? errors::duplicateKey : 0) << error.what();
        if (!isDuplicate)
            (number == 0 ? rows.emplace_back() : rows[number - 1]) = row;
    }

    void writeInTransaction(int depth) {
        const std::vector<Row> before = rows;
        Transaction transaction;
        for (int step = 0; step < 60; ++step)
            depth < 2 && below(40) == 0 ? writeInTransaction(depth + 1) : writeOnce();
        // Without a commit the transaction is undone, along with the inner ones committed inside
        // it. The copy taken at the start does the same for the list.
        if (below(4) == 0)
            rows = before;
        else
            transaction.commit();
    }

    Entries nameEntries() const {
        Entries entries;
        for (const Row& row : rows)
            entries.emplace(row.name, entries.size() + 1);
        return entries;
    }

    void expectSeeksToAgree() {
        const Entries entries = nameEntries();
        const auto recordAt = [&](auto entry) { return entry == entries.end() ? 0 : entry->second; };
        IndexCursor cursor(*table, table->findIndex("name"));
        for (int trial = 0; trial < 20; ++trial) {
            const std::string prefix = anyName().substr(0, 1 + below(6));
            // Record numbers start at 1, so 0 puts this bound before the first entry with the
            // prefix. The character after the tilde puts the next bound behind the last one: for
            // "ab" they enclose names from "ab" with blanks up to "ab~~".
            const auto first = entries.lower_bound({prefix, 0});
            const auto end = entries.lower_bound({prefix + '\x7F', 0});
            cursor.setRange({});
            cursor.seek(prefix.c_str());
            EXPECT_EQ(cursor.record(), recordAt(first));
            cursor.seekLast(prefix.c_str());
            // If no key has the prefix, seekLast is to stop at the nearest entry before it.
            EXPECT_EQ(cursor.record(), end == entries.begin() ? 0 : std::prev(end)->second);
            cursor.setRange({prefix.c_str(), prefix.c_str()});
            int count = 0;
            for (cursor.last(); cursor.isValid(); cursor.previous())
                ++count;
            EXPECT_EQ(count, std::distance(first, end));
        }
    }

    /// The lines that `index_dump` prints for a tag, if it holds the rows that pass, ordered by a member.
    QString expectedDump(auto member, const std::function<bool(const Row&)>& passes = {}) const {
        std::set<std::pair<std::decay_t<decltype(Row().*member)>, int>> entries;
        for (int number = 1; number <= std::ssize(rows); ++number) {
            if (!passes || passes(rows[number - 1]))
                entries.emplace(rows[number - 1].*member, number);
        }
        std::ostringstream lines;
        for (const auto& [key, number] : entries)
            lines << key << ' ' << number << '\n';
        return QString::fromStdString(lines.str());
    }

    static QString dump(const char* tag, const char* type) {
        return test::runProgram("index_dump", {QString("--type=") + type, "t.cdx", tag});
    }

    /// The levels of a tag, counted in the file's bytes.
    static int levelsOfNameTag() {
        const QByteArray file = readFile("t.cdx");
        // The closing zero byte keeps "name + SPACE(200)" from matching. The expression lies 512
        // bytes into the tag's header, which begins with the offset of the root node, low byte
        // first.
        auto node = qFromLittleEndian<quint32>(file.data() + file.indexOf(QByteArray("name\0", 5)) - 512);
        int levels = 1;
        // Goes down through the first entry of each node until the leaf bit is set; a root that is
        // a leaf counts as one level. The entries follow 12 bytes of node header, and each holds
        // the 40-byte key, a 4-byte record number and the child's offset, high byte first.
        for (; (file[node] & 2) == 0; ++levels)
            node = qFromBigEndian<quint32>(file.data() + node + 12 + 40 + 4);
        return levels;
    }

    void expectDumpsToAgree() {
        const auto unpadded = [](QString lines) {
            // Leaves one blank before the record number, so that a name padded to 40 characters
            // and the same name printed without padding both read "ab 7".
            return lines.replace(QRegularExpression(" +(\\d+\n)"), " \\1");
        };
        EXPECT_TRUE(unpadded(dump("NAME", "char")) == unpadded(expectedDump(&Row::name)));
        EXPECT_TRUE(dump("ID", "num") == expectedDump(&Row::id));
        EXPECT_TRUE(dump("LIVE", "num") ==
                    expectedDump(&Row::amount, [](const Row& row) { return !row.deleted; }));
    }

    std::mt19937 random{20240307};
    TablePtr table = Table::create("t", {{.name = "id", .type = Integer},
                                         {.name = "name", .width = 40},
                                         {.name = "amount", .type = Numeric, .width = 4}});
    std::vector<Row> rows;
};

TEST_F(RandomWrites, AgreeWithAModelAndWithAnIndependentReader) {
    for (int round = 0; round < 30; ++round) {
        writeInTransaction(0);
        expectSeeksToAgree();
    }
    table.reset();
    table = Table::open("t");
    ASSERT_EQ(table->recordCount(), std::ssize(rows));
    // With fewer levels the writes would not have split any interior node.
    EXPECT_GE(levelsOfNameTag(), 4);
    expectIndexesInStep(*table);
    expectDumpsToAgree();

    table->pack();
    // Removes the same rows as pack() and keeps the order of the rest: when record 2 goes, record
    // 3 becomes record 2 in both.
    std::erase_if(rows, [](const Row& row) { return row.deleted; });
    writeInTransaction(0);
    expectSeeksToAgree();
    expectIndexesInStep(*table);
    expectDumpsToAgree();
}

TEST_F(RandomWrites, EmptiedNodesAreUsedAgain) {
    Transaction filling;
    for (int id = 0; id < 1500; ++id)
        table->append({{0, id}, {2, below(9999)}});
    filling.commit();
    const auto size = readFile("t.cdx").size();
    // Deleting all rows empties the live tag, and recalling them fills it again. The file would
    // grow if the emptied nodes were not reused.
    for (const bool deleted : {true, false}) {
        Transaction transaction;
        for (int number = 1; number <= 1500; ++number)
            table->setDeleted(number, deleted);
        transaction.commit();
        expectIndexesInStep(*table);
    }
    EXPECT_EQ(readFile("t.cdx").size(), size);
}

class SmallIndex : public test::SessionTest {
protected:
    SmallIndex() {
        const TablePtr table = Table::create("t", {{.name = "k", .width = 2}, {.name = "d", .type = Date}});
        for (const char* key : {"b", "d", "b", "a"})
            table->append({{0, key}, {1, QDate(2024, 3, 7)}});
        // By key the records are a 4, b 1, b 3, d 2, with equal keys in record order. The tag is
        // marked descending, yet cursors and orderOf go from low to high.
        table->createTag({.name = "k", .key = "LEFT(k, 2)", .descending = true});
    }
};

TEST_F(SmallIndex, ACursorGoesOnFromWhereItsEntryWas) {
    const TablePtr table = Table::open("t");
    EXPECT_TRUE(table->findIndex("k")->definition().descending);
    IndexCursor cursor(*table, table->findIndex("k"));
    ASSERT_TRUE(cursor.seek("b"));
    // The cursor stands on record 1, which now moves from b to z. It goes on from the old place,
    // so it passes 3, the new 5 and 2, and meets record 1 again at the end.
    table->update(1, {{0, "z"}});
    table->append({{0, "c"}});
    std::vector<int> rest;
    while (cursor.next())
        rest.push_back(cursor.record());
    EXPECT_THAT(rest, ElementsAre(3, 5, 2, 1));
    table->dropTag("k");
    EXPECT_EQ(errorOf([&] { cursor.first(); }).number, errors::unusableIndex);
    EXPECT_FALSE(fileExists("t.cdx"));
}

TEST_F(SmallIndex, EqualKeysAreRefusedOrLeftOut) {
    const TablePtr table = Table::open("t");
    // Records 1 and 3 share the key b. The failed attempt must leave the earlier tag of the same
    // name in place.
    EXPECT_EQ(errorOf([&] { table->createTag({.name = "k", .key = "k", .candidate = true}); }).number,
              errors::duplicateKey);
    EXPECT_THAT(orderOf(*table, "k"), ElementsAre(4, 1, 3, 2));
    // Replaces the tag of that name. Record 3 is left out behind 1, and the new record 5 behind 2,
    // also after reindex().
    table->createTag({.name = "k", .key = "k", .firstOfEqualKeys = true});
    table->append({{0, "d"}});
    table->append({{0, "c"}});
    table->reindex();
    EXPECT_THAT(orderOf(*table, "k"), ElementsAre(4, 1, 6, 2));
    EXPECT_EQ(table->indexes().size(), 1U);
}

TEST_F(SmallIndex, AKeyMadeUnderOtherSettingsLeavesNoStaleEntry) {
    const TablePtr table = Table::open("t");
    table->createTag({.name = "d", .key = "DTOC(d) + k"});
    // The stored key of record 1 holds the date text of the earlier setting. An update that
    // computed the old key anew could miss that entry and leave record 1 listed twice.
    settings().dateOrder = DateOrder::DayMonthYear;
    table->update(1, {{0, "x"}});
    EXPECT_THAT(orderOf(*table, "d"), ElementsAre(4, 3, 2, 1));
}

TEST_F(SmallIndex, ATagThatCannotBeEvaluatedIsNeitherUsedNorLeftStale) {
    const Files sound = filesIn(".");
    const qint64 expression = sound.at("t.cdx").indexOf("LEFT(");
    // The first three turn the key into MYFN(k, 2), LEFT(q, 2) and LEFT(k, 2(, which have an
    // unknown function, an unknown field and an open bracket. The last leaves the expression whole
    // and changes the tag's header, which begins 512 bytes before it.
    const std::vector<std::pair<qint64, QByteArray>> cases{{expression, "MYFN"},
                                                           {expression + 5, "q"},
                                                           {expression + 9, "("},
                                                           {expression - 512 + 494, "CROAT"}};
    for (const auto& [offset, bytes] : cases) {
        patchFile("t.cdx", 0, sound.at("t.cdx"));
        patchFile("t.cdx", offset, bytes);
        const TablePtr table = Table::open("t");
        EXPECT_EQ(rowsOf(*table).size(), 4);
        EXPECT_EQ(errorOf([&] { orderOf(*table, "k"); }).number, errors::unusableIndex);
        EXPECT_EQ(errorOf([&] { table->append(); }).number, errors::unusableIndex);
        EXPECT_EQ(errorOf([&] { table->pack(); }).number, errors::unusableIndex);
        // The refusal has to come before the row is written, or the table would be ahead of its
        // index.
        EXPECT_EQ(readFile("t.dbf"), sound.at("t.dbf"));
    }
    const TablePtr table = Table::open("t");
    table->dropTag("k");
    EXPECT_EQ(table->append(), 5);
    variables().declarePublic("outside") = "x";
    // A variable can change without any write to the row, so a key may not depend on one.
    EXPECT_EQ(errorOf([&] { table->createTag({.name = "v", .key = "k + outside"}); }).number, errors::badKey);
}

TEST_F(SmallIndex, AMissingIndexIsReportedOnceAndNeverBelievedAgain) {
    const QByteArray lost = readFile("t.cdx");
    removeFile("t.cdx");
    // Only the first open fails; the next goes on without indexes. The append then puts the saved
    // file out of date, as it has no entry for record 5, so it must stay unused when it is put
    // back.
    EXPECT_EQ(errorOf([] { Table::open("t"); }).number, errors::indexNotFound);
    Table::open("t")->append();
    writeFile("t.cdx", lost);
    const TablePtr table = Table::open("t");
    EXPECT_TRUE(table->indexes().empty());
    table->createTag({.name = "d", .key = "d"});
    EXPECT_EQ(table->indexes().size(), 1U);
}

TEST_F(SmallIndex, AStandAloneIndexFollowsEveryChange) {
    const TablePtr table = Table::open("t");
    const IndexPtr index = table->createIndexFile("TMPIDX_a", {.key = "k", .condition = "k <> 'd'"});
    table->append({{0, "aa"}});
    {
        // Leaving the block without a commit brings record 4 back into the index, from which its
        // new key d had excluded it.
        const Transaction abandoned;
        table->update(4, {{0, "d"}});
        EXPECT_THAT(orderOf(*table, "tmpidx_a"), ElementsAre(5, 1, 3));
    }
    EXPECT_THAT(orderOf(*table, "tmpidx_a"), ElementsAre(4, 5, 1, 3));
    table->update(3, {{0, "0"}});
    table->closeIndexFile(index);
    EXPECT_FALSE(index->isUsable());
    EXPECT_THAT(orderOf(*table, table->openIndexFile("tmpidx_a")->name()), ElementsAre(3, 4, 5, 1));
    {
        const Session other;
        // This session never opens the index file, yet the index open in the first one must show
        // record 1 moved from b to 1.
        Table::open("t")->update(1, {{0, "1"}});
    }
    EXPECT_THAT(orderOf(*table, "tmpidx_a"), ElementsAre(3, 1, 4, 5));
    table->closeIndexFile(table->findIndex("tmpidx_a"));
    // Changed while the index file is closed. Record 2 now passes the condition, so opening the
    // file has to bring it up to date.
    table->update(2, {{0, "2"}});
    EXPECT_THAT(orderOf(*table, table->openIndexFile("tmpidx_a")->name()), ElementsAre(3, 1, 2, 4, 5));
}

TEST_F(SmallIndex, AnIndexFileIsRemovedOnlyOnceNoCursorHasItOpen) {
    const TablePtr table = Table::open("t");
    const IndexPtr index = table->createIndexFile("TMPIDX_b", {.key = "k"});
    const QString path = nativePath("TMPIDX_b.idx");
    // The file is kept while this session has it open, and later while the other one does. The
    // last call returns false because nothing is left to remove.
    EXPECT_FALSE(removeIndexFileUnlessOpen(path));
    EXPECT_TRUE(fileExists(path));
    table->closeIndexFile(index);
    {
        const Session other; // as another process would
        const TablePtr theirs = Table::open("t");
        theirs->openIndexFile("TMPIDX_b");
        EXPECT_FALSE(removeIndexFileUnlessOpen(path));
    }
    EXPECT_TRUE(removeIndexFileUnlessOpen(path));
    EXPECT_FALSE(fileExists(path));
    EXPECT_FALSE(removeIndexFileUnlessOpen(path));
}

} // namespace
} // namespace kelo::tables
