// Packing and unpacking a folder tree, against zlib by itself on the same blocks with the same reads and
// writes.

#include "bench/harness.h"
#include "platform/core/files.h"
#include "platform/host/archive.h"
#include "tests/support/session_test.h"

#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>

#include <zlib.h>

namespace kelo {
namespace {

constexpr qint64 blockSize = 100'000;
constexpr int folderCount = 12;
constexpr int filesPerFolder = 16;

/// Words and numbers, which compress about as well as the suite's tables do.
QByteArray wordsAndNumbers(qint64 size, quint32 seed) {
    static const QByteArray words[] = {"šećer ", "brašno ", "skladište ", "račun ",     "kom ",
                                       "kg ",    "Zagreb ", "Split ",     "dobavljač ", "PDV "};
    QRandomGenerator random(seed);
    QByteArray bytes;
    bytes.reserve(size + 64);
    while (bytes.size() < size) {
        bytes += words[random.bounded(10)];
        bytes += QByteArray::number(random.bounded(1'000'000'000)) + (random.bounded(8) == 0 ? "\r\n" : ";");
    }
    bytes.truncate(size);
    return bytes;
}

/// The contents of a file: a slice, where the seed says, of one long run of words and numbers, which is
/// quicker than a run of its own for each file. Deflate looks back 32 KB only, so a slice compresses as a
/// fresh run would.
QByteArray records(qint64 size, quint32 seed) {
    static const QByteArray pool = wordsAndNumbers(64 << 20, 1);
    if (size > pool.size() / 2)
        return wordsAndNumbers(size, seed);
    return pool.mid(static_cast<qint64>(seed * 2'654'435'761ULL % static_cast<quint64>(pool.size() - size)),
                    size);
}

/// The files of a tree in the order in which they are packed, which does not matter to the cost.
QStringList filesOf(const QString& folder) {
    QStringList files;
    QDirIterator walk(folder, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext())
        files << walk.next();
    files.sort();
    return files;
}

class Archives : public test::SessionTest {
protected:
    /// About `megabytes` in files of 0.1 to 5 MB.
    static qint64 makeTree(const QString& root, int megabytes) {
        qint64 total = 0;
        qint64 largest = 0;
        const qint64 wanted = qint64{megabytes} << 20;
        const qint64 average = wanted / (folderCount * filesPerFolder);
        for (int folder = 0; folder < folderCount; ++folder) {
            const QString path =
                root + "\\odjel" + QString::number(folder % 4) + "\\godina" + QString::number(folder);
            makeFolder(path);
            for (int file = 0; file < filesPerFolder; ++file) {
                const quint32 seed = folder * 100 + file;
                const qint64 size = average / 10 + (seed * 7919 % 19) * average / 10;
                writeFile(path + "\\tablica" + QString::number(file) + ".dbf", records(size, seed));
                total += size;
                largest = std::max(largest, size);
            }
        }
        return total;
    }

    /// zlib on the same blocks: each file read, compressed block by block and written to one file.
    static std::vector<std::vector<qint64>> compressBaseline(const QStringList& files,
                                                             const QString& target) {
        std::vector<std::vector<qint64>> lengths;
        QFile output(target);
        EXPECT_TRUE(output.open(QIODevice::WriteOnly));
        QByteArray packed(blockSize + blockSize / 10 + 12, Qt::Uninitialized);
        for (const QString& name : files) {
            QFile file(name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            lengths.emplace_back();
            for (QByteArray raw = file.read(blockSize); !raw.isEmpty(); raw = file.read(blockSize)) {
                uLongf room = packed.size();
                compress2(reinterpret_cast<Bytef*>(packed.data()), &room,
                          reinterpret_cast<const Bytef*>(raw.constData()), raw.size(), Z_DEFAULT_COMPRESSION);
                output.write(packed.constData(), static_cast<qint64>(room));
                lengths.back().push_back(static_cast<qint64>(room));
            }
        }
        return lengths;
    }

    /// And back: every block read, expanded and written to a file of its own.
    static void expandBaseline(const QString& source, const std::vector<std::vector<qint64>>& lengths,
                               const QString& folder) {
        QFile input(source);
        EXPECT_TRUE(input.open(QIODevice::ReadOnly));
        QDir().mkpath(folder);
        QByteArray raw(blockSize, Qt::Uninitialized);
        for (size_t member = 0; member < lengths.size(); ++member) {
            QFile output(folder + "/" + QString::number(member));
            EXPECT_TRUE(output.open(QIODevice::WriteOnly));
            for (const qint64 length : lengths[member]) {
                const QByteArray packed = input.read(length);
                uLongf size = blockSize;
                uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                           reinterpret_cast<const Bytef*>(packed.constData()), packed.size());
                output.write(raw.constData(), static_cast<qint64>(size));
            }
        }
    }

    const DiskPrompt noDisks = [](const QString&) { return false; };
};

TEST_F(Archives, PackingAndUnpackingATree) {
    const int megabytes = qEnvironmentVariableIntValue("KELO_BENCH_MB") > 0
                              ? qEnvironmentVariableIntValue("KELO_BENCH_MB")
                              : 500;
    const qint64 total = makeTree("tree", megabytes);
    const QStringList files = filesOf(sandbox.path("tree"));

    // Memory first, while the process's peak is still low; first uses are not counted.
    makeTree("warm", 4);
    EXPECT_EQ(packFolder("warm", "warm.arc", "*.*", noDisks), ArchiveResult::Done);
    makeTree("half", megabytes / 2);
    const double halfPeak = bench::peakMegabytes(
        [&] { EXPECT_EQ(packFolder("half", "half.arc", "*.*", noDisks), ArchiveResult::Done); });
    QDir(sandbox.path("half")).removeRecursively();

    // A pack of the whole tree takes half a minute, so each side runs twice, in turns, and keeps its best;
    // the first of our runs also gives the peak memory.
    double packPeak = 0;
    double packing = std::numeric_limits<double>::max();
    double compressing = packing;
    std::vector<std::vector<qint64>> lengths;
    const auto pack = [&] { EXPECT_EQ(packFolder("tree", "tree.arc", "*.*", noDisks), ArchiveResult::Done); };
    for (int turn = 0; turn < 2; ++turn) {
        if (turn == 0)
            packPeak = bench::peakMegabytes([&] { packing = bench::seconds(pack, 1); });
        else
            packing = std::min(packing, bench::seconds(pack, 1));
        compressing = std::min(compressing,
                               bench::seconds([&] { lengths = compressBaseline(files, "baseline.z"); }, 1));
    }
    const double unpackPeak = bench::peakMegabytes(
        [&] { EXPECT_EQ(unpackArchive("tree.arc", "memory", "*", noDisks), ArchiveResult::Done); });
    QDir(sandbox.path("memory")).removeRecursively();
    qint64 largestMember = 0;
    for (const auto& member : lengths)
        largestMember = std::max(largestMember, std::accumulate(member.begin(), member.end(), qint64{0}));
    const double largest = static_cast<double>(largestMember) / (1 << 20);

    const QString size = QString(" (%1 MB in %2 files)").arg(total >> 20).arg(files.size());
    bench::report("archives: pack a tree" + size, packing, compressing, 1.2);
    bench::report(
        "archives: unpack the tree",
        bench::seconds(
            [&] { EXPECT_EQ(unpackArchive("tree.arc", "out", "*", noDisks), ArchiveResult::Done); }, 3),
        bench::seconds([&] { expandBaseline("baseline.z", lengths, "expanded"); }, 3), 1.2);
    bench::report("archives: packing's peak memory, to the largest compressed member", packPeak, largest, 2.0,
                  "MB");
    bench::report("archives: unpacking's peak memory, to the largest compressed member", unpackPeak, largest,
                  2.0, "MB");
    bench::report("archives: packing's peak memory, to that for half the tree", packPeak, halfPeak, 1.2,
                  "MB");
    EXPECT_EQ(readFile("out\\tree\\odjel3\\godina7\\tablica5.dbf"),
              readFile("tree\\odjel3\\godina7\\tablica5.dbf"));
}

} // namespace
} // namespace kelo
