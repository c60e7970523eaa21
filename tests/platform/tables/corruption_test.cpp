/*
 * Damages the files of a container and its table, and checks that using them ends in an error at
 * worst and leaves the bytes on disk as they were. The fixture keeps a copy of the undamaged
 * files, from which the tests restore them between attempts. One routine reads and writes through
 * the rows, memos and indexes inside a transaction that is not committed. The damage comes as cut
 * files, index nodes that point back to themselves, and random bytes.
 */
#include "platform/core/files.h"
#include "tests/platform/tables/table_support.h"

#include <QtEndian>

#include <random>

namespace kelo::tables {
namespace {

class CorruptFile : public test::SessionTest {
protected:
    CorruptFile() {
        makeFolder("books");
        Transaction transaction;
        const TablePtr table =
            Container::create("books/merka")
                ->createTable("roba",
                              {{.name = "id", .type = FieldType::Integer, .autoIncrement = true},
                               {.name = "naziv_artikla", .width = 40, .nullable = true},
                               {.name = "kratko", .type = FieldType::Varying, .width = 5},
                               {.name = "cijena", .type = FieldType::Numeric, .width = 8, .decimals = 2},
                               {.name = "upisano", .type = FieldType::DateTime},
                               {.name = "opis", .type = FieldType::Memo, .defaultValue = "'-'"}});
        table->createTag({.name = "naziv", .key = "UPPER(naziv_artikla) + STR(cijena, 6)"});
        table->createTag({.name = "id", .key = "id", .condition = "!DELETED()", .candidate = true});
        // As 61 is prime, row * 37 % 61 gives sixty different numbers in scattered order: 0, 37,
        // 13, 50 and so on. Repeated twenty times, they make keys long enough for the index to
        // need more than one level.
        for (int row = 0; row < 60; ++row)
            table->append({{1, QString::number(row * 37 % 61).repeated(20)}, {3, row}});
        transaction.commit();
        sound = filesIn("books");
    }

    /// Reads and writes all that there is, and keeps nothing.
    static void use() {
        // Without a commit, the updates, the append and the pack below must leave no mark on the
        // files.
        const Transaction abandoned;
        const TablePtr table = Table::open("books/roba");
        rowsOf(*table);
        for (const IndexPtr& index : table->indexes()) {
            // Goes through the index from both ends, so that the links between nodes are followed
            // in both directions.
            IndexCursor cursor(*table, index);
            for (bool found = cursor.first(); found;)
                found = cursor.next();
            for (bool found = cursor.last(); found;)
                found = cursor.previous();
        }
        for (int number = 1; number <= table->recordCount(); number += 4)
            table->update(number, {{1, QString::number(number).repeated(30)}}, true);
        table->append();
        table->pack();
    }

    void expectRefusal(const QString& name) {
        const Files before = filesIn("books");
        // Tries the full routine and then a single update outside any transaction, which would
        // reach the disk if it were let through. That update touches an indexed field and the
        // memo, and both attempts have to name the damaged file.
        for (const Error& error : {errorOf(use), errorOf([] {
                                       Table::open("books/roba")->update(2, {{1, "0"}, {5, "x"}});
                                   })}) {
            EXPECT_EQ(error.number, errors::corruptFile);
            EXPECT_TRUE(error.message.contains(name)) << error.what();
        }
        EXPECT_TRUE(filesIn("books") == before);
    }

    Files sound;
};

TEST_F(CorruptFile, ATruncatedOneIsNamedAndNotWritten) {
    // The routine has to succeed on undamaged files first; otherwise the refusals below would
    // prove nothing.
    ASSERT_EQ(errorOf(use).number, 0);
    for (const auto& [name, bytes] : sound) {
        for (const qsizetype size :
             {qsizetype{0}, qsizetype{20}, qsizetype{300}, bytes.size() / 2, bytes.size() - 512}) {
            SCOPED_TRACE(qPrintable(name + u' ' + QString::number(size)));
            putFiles("books", sound);
            // At least 100 bytes are cut off, whatever the size asked for: a file of 350 bytes
            // asked to shrink to 300 ends up with 250.
            QFile::resize("books/" + name, std::min(size, bytes.size() - 100));
            expectRefusal(name);
        }
    }
}

TEST_F(CorruptFile, AnIndexThatLeadsInACircleIsRefused) {
    const QByteArray& index = sound.at("roba.cdx");
    // The key expression is stored 512 bytes into the header of its tag, and that header begins
    // with the offset of the root node.
    const auto root = qFromLittleEndian<quint32>(index.data() + index.indexOf("UPPER(") - 512);
    // Skips the 12-byte head of the node, a key of 46 bytes (40 for the name and 6 from STR) and a
    // 4-byte record number, to reach the child pointer of the first entry.
    const qint64 firstChildAt = root + 12 + 46 + 4;
    QByteArray pointer(4, '\0');
    // Child pointers are stored with the high byte first, unlike the root offset. The root becomes
    // its own child, so a descent would not end.
    qToBigEndian(root, pointer.data());
    patchFile("books/roba.cdx", firstChildAt, pointer);
    expectRefusal("roba.cdx");

    putFiles("books", sound);
    const auto leaf = qFromBigEndian<quint32>(index.data() + firstChildAt);
    qToLittleEndian(leaf, pointer.data());
    // At offset 8 a node keeps the link to its right neighbour, low byte first. The leaf now names
    // itself, which would trap a walk along the leaves. The offset was read from the undamaged
    // copy, so the first patch does not affect it.
    patchFile("books/roba.cdx", leaf + 8, pointer);
    EXPECT_EQ(errorOf(use).number, errors::corruptFile);
}

TEST_F(CorruptFile, RandomDamageGivesAnErrorAtWorst) {
    const int rounds =
        qEnvironmentVariableIsSet("KELO_FUZZ_ROUNDS") ? qEnvironmentVariableIntValue("KELO_FUZZ_ROUNDS") : 60;
    std::mt19937 random(7);
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const auto& [name, bytes] : sound) {
            QByteArray damaged = bytes;
            // Changes one to eight bytes. Half of the positions fall anywhere, the others within
            // the first 48 bytes of a 512-byte block, such as 1536 to 1583 for block 3; the
            // remainder by the file size brings back a position past the end.
            for (unsigned count = 1 + random() % 8; count > 0; --count) {
                // The first bytes of a header or a node matter most.
                const size_t at =
                    random() % 2 == 0 ? random() : random() % (bytes.size() / 512 + 1) * 512 + random() % 48;
                damaged[static_cast<qsizetype>(at % bytes.size())] =
                    static_cast<char>(random() % 4 == 0 ? 0xFF : random());
            }
            patchFile("books/" + name, 0, damaged);
            // Damage in unused bytes may go unnoticed, so success is accepted here and the errors
            // are merely counted.
            refused += errorOf(use).number != 0;
            ASSERT_EQ(readFile("books/" + name), damaged);
            patchFile("books/" + name, 0, bytes);
        }
    }
    // With 60 rounds at least 61 attempts must be refused, which shows that the damage does hit
    // bytes that matter.
    EXPECT_GT(refused, rounds);
    EXPECT_TRUE(filesIn("books") == sound);
}

} // namespace
} // namespace kelo::tables
