/*
 * Packs folder trees into archives and unpacks them again, checking each direction against Python
 * scripts as well, so that a mistake made alike in packing and unpacking cannot go unnoticed. The
 * fixture lays out a small source tree in the sandbox and records the prompts for disks; the tests
 * compare result codes, stored rows, contents, times and permissions. Further tests bring in
 * floppy volumes, lack of room, killed processes and damaged bytes. Apart from floppy disks that
 * the user has confirmed, an earlier file has to stay as it was unless its replacement is
 * complete.
 */
#include "platform/host/archive.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/expr/session.h"
#include "platform/host/file_stamps.h"
#include "tests/support/child_process.h"
#include "tests/support/session_test.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <random>

namespace kelo {
namespace {

using enum ArchiveResult;

// Windows file times of two moments, worked out by hand.
constexpr quint64 newYear2001 = 126'227'808'000'000'000;
// File times count steps of 100 nanoseconds from the start of 1601, so one second is 10,000,000.
constexpr quint64 may2023 = 133'287'858'150'000'000; // 17 May 2023, 08:30:15 UTC

// Random bytes do not compress, so the size of an archive follows from the size asked for. The
// same seed gives the same bytes, and a test can call this again to get the expected contents.
QByteArray noise(qint64 size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

/// Text that compresses, so that blocks differ in length.
QByteArray prose(qint64 size) {
    // The text depends on the size alone, so tests build it again for comparison instead of
    // keeping it.
    QByteArray bytes;
    for (int line = 0; bytes.size() < size; ++line)
        bytes +=
            "Redak " + QByteArray::number(line) + " skladišta " + QByteArray::number(line * 7 % 13) + "\n";
    return bytes.left(size);
}

void writeDated(const QString& path, const QByteArray& bytes, const QDateTime& written) {
    writeFile(path, bytes);
    QFile file(nativePath(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The times are set after the contents, because writing would renew them.
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileAccessTime));
}

// These are the two moments of the constants above, in the form that files on disk are given.
const QDateTime at2001 = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
const QDateTime at2023 = QDateTime(QDate(2023, 5, 17), QTime(8, 30, 15), Qt::UTC);

class Archives : public test::SessionTest {
protected:
    // Each entry stands for a case: an empty file, one of exactly two blocks, one with a
    // remainder, a hidden one, a read-only one, a name with letters outside ASCII, folders with
    // capitals and an empty folder.
    Archives() {
        makeFolder("data\\set1\\Podaci\\Dublje");
        makeFolder("data\\set1\\b");
        makeFolder("data\\set1\\prazan");
        writeDated("data\\set1\\prazna.txt", {}, at2001);
        writeDated("data\\set1\\tocno.bin", prose(200'000), at2001);
        writeDated("data\\set1\\ostatak.bin", prose(250'000), at2023);
        writeDated("data\\set1\\.skriven", "h", at2023);
        writeDated("data\\set1\\b\\y.txt", "y", at2023);
        writeDated("data\\set1\\Podaci\\Čađa šćž.txt", "Čađa", at2023);
        writeDated("data\\set1\\Podaci\\Dublje\\x.dbf", noise(1000, 1), at2023);
        // This comes last, as the file could no longer be opened for writing by an ordinary user.
        QFile::setPermissions(nativePath("data\\set1\\b\\y.txt"), QFile::ReadOwner | QFile::ReadGroup);
    }

    /// What Python makes of an archive; it writes the members below `folder`.
    static QJsonObject readInPython(const QString& archive, const QString& folder) {
        // The script prints its findings as JSON; they hold the number of volumes, the width of
        // the path field and one object for each member.
        const QString output =
            test::runProgram("/usr/bin/python3", {test::sourcePath("tests/platform/host/archive_reader.py"),
                                                  nativePath(archive), nativePath(folder)});
        return QJsonDocument::fromJson(output.toUtf8()).object();
    }

    /// An archive that Python assembles from pairs of a stored path and a file.
    static void assembleInPython(const QString& archive, const QStringList& pairs, qint64 volume = 0) {
        QStringList arguments{test::sourcePath("tests/platform/host/archive_writer.py"), nativePath(archive),
                              QString::number(volume)};
        // Even positions hold stored paths, which go to the script untouched so that a test can
        // store a malformed one; odd positions are files to read and are turned into native paths.
        for (int at = 0; at < pairs.size(); ++at)
            arguments << (at % 2 == 0 ? pairs[at] : nativePath(pairs[at]));
        test::runProgram("/usr/bin/python3", arguments);
    }

    static QStringList pathsOf(const QJsonObject& archive) {
        QStringList paths;
        for (const QJsonValue& member : archive["members"].toArray())
            paths << member["path"].toString();
        return paths;
    }

    // The function refers to prompts, which is declared after it; that works because it touches
    // the list when called, not when it is created.
    DiskPrompt answerOk = [this](const QString& text) {
        prompts << text;
        return true;
    };
    QStringList prompts;
};

TEST_F(Archives, PythonReadsWhatWePack) {
    ASSERT_EQ(packFolder("data\\set1", "arhiva.arc", "*.*", answerOk), Done);
    const QJsonObject archive = readInPython("arhiva.arc", "python");
    EXPECT_EQ(archive["volumes"].toInt(), 1);
    EXPECT_EQ(archive["pathWidth"].toInt(), 75);
    // By depth, and by name within a folder; sub-folders in lower case; empty folders leave no row.
    EXPECT_EQ(pathsOf(archive),
              QStringList({"set1\\.skriven", "set1\\ostatak.bin", "set1\\prazna.txt", "set1\\tocno.bin",
                           "set1\\b\\y.txt", "set1\\podaci\\Čađa šćž.txt", "set1\\podaci\\dublje\\x.dbf"}));
    for (const QString& path : pathsOf(archive)) {
        // The stored path says podaci where the folder on disk is Podaci, so this reading relies
        // on names being found whatever their case.
        const QString source = "data\\" + path;
        EXPECT_EQ(readFile("python\\" + path), readFile(source)) << path.toStdString();
    }
    const QJsonArray members = archive["members"].toArray();
    // Rows are numbered as in the list above: 0 is the hidden file, 1 ostatak.bin, 2 prazna.txt, 3
    // tocno.bin, 4 y.txt and 5 the name with accents.
    const auto member = [&](int row) { return members[row].toObject(); };
    // 250,000 bytes make two full blocks of 100,000 and a last one of 50,000.
    EXPECT_EQ(member(1)["blocks"].toInt(), 3);
    EXPECT_EQ(member(1)["lastLength"].toInt(), 50'000);
    // 200,000 bytes fill two blocks exactly; the last length is then a full block, and no empty
    // third block follows.
    EXPECT_EQ(member(3)["blocks"].toInt(), 2);
    EXPECT_EQ(member(3)["lastLength"].toInt(), 100'000);
    EXPECT_EQ(member(2)["blocks"].toInt(), 0);
    // Without any block an entry still has its name, 10 characters here, and 44 bytes of fixed
    // fields: 54 in all.
    EXPECT_EQ(member(2)["compressedSize"].toInt(), QString("prazna.txt").size() + 44);
    EXPECT_EQ(member(5)["name"].toString(), "Čađa šćž.txt");
    EXPECT_EQ(member(1)["blockSize"].toInt(), 100'000);
    EXPECT_EQ(member(2)["written"].toInteger(), newYear2001);
    EXPECT_EQ(member(1)["written"].toInteger(), may2023);
    EXPECT_EQ(member(1)["accessed"].toInteger(), may2023);
    // Archive 32, with hidden 2 and read-only 1.
    EXPECT_EQ(member(1)["attributes"].toInt(), 32);
    // The file whose name begins with a point counts as hidden, 32 + 2; the one without write
    // permission is read-only, 32 + 1.
    EXPECT_EQ(member(0)["attributes"].toInt(), 34);
    EXPECT_EQ(member(4)["attributes"].toInt(), 33);
}

TEST_F(Archives, WeUnpackWhatPythonAssembles) {
    // Noise of this size stays as large when packed, so the member has to run on from one volume
    // into the next.
    writeDated("data\\veliki.bin", noise(3'500'000, 2), at2023);
    assembleInPython("A.arc",
                     {"set1\\prazna.txt", "data\\set1\\prazna.txt", "set1\\tocno.bin",
                      "data\\set1\\tocno.bin", "set1\\podaci\\Čađa šćž.txt",
                      "data\\set1\\Podaci\\Čađa šćž.txt", "set1\\veliki.bin", "data\\veliki.bin"},
                     volumeSize);
    // The first volume has the plain name and the later ones a number, so .003 without .004 means
    // three volumes.
    ASSERT_TRUE(fileExists("A.arc.003"));
    ASSERT_FALSE(fileExists("A.arc.004"));
    ASSERT_EQ(unpackArchive("A.arc", "out", "*", answerOk), Done);
    // All volumes are in place, so unpacking has no reason to ask for a disk.
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(readFile("out\\set1\\veliki.bin"), readFile("data\\veliki.bin"));
    EXPECT_EQ(readFile("out\\set1\\tocno.bin"), readFile("data\\set1\\tocno.bin"));
    EXPECT_EQ(readFile("out\\set1\\podaci\\Čađa šćž.txt"), "Čađa");
    EXPECT_TRUE(fileExists("out\\set1\\prazna.txt"));
    EXPECT_EQ(QFileInfo(nativePath("out\\set1\\prazna.txt")).lastModified().toUTC(), at2001);
    EXPECT_EQ(QFileInfo(nativePath("out\\set1\\veliki.bin")).lastModified().toUTC(), at2023);
}

TEST_F(Archives, RoundTripKeepsContentsTimesAndReadOnly) {
    // The backslash at the end of the folder must not change the stored paths, which still begin
    // with set1.
    ASSERT_EQ(packFolder("data\\set1\\", "arhiva.arc", "*.*", answerOk), Done);
    ASSERT_EQ(unpackArchive("arhiva.arc", "out", "*", answerOk), Done);
    EXPECT_EQ(readFile("out\\set1\\ostatak.bin"), prose(250'000));
    EXPECT_EQ(readFile("out\\set1\\podaci\\dublje\\x.dbf"), noise(1000, 1));
    EXPECT_EQ(QFileInfo(nativePath("out\\set1\\ostatak.bin")).lastModified().toUTC(), at2023);
    const auto writable = [](const QString& path) {
        return QFileInfo(nativePath(path)).permissions().testFlag(QFile::WriteOwner);
    };
    EXPECT_FALSE(writable("out\\set1\\b\\y.txt"));
    // Other users must be able to read the result; a file that keeps the narrow permissions of a
    // temporary one would fail here.
    EXPECT_TRUE(QFileInfo(nativePath("out\\set1\\tocno.bin")).permissions().testFlag(QFile::ReadOther));
    EXPECT_TRUE(writable("out\\set1\\tocno.bin"));
    // The empty folder left no row in the archive, so nothing can bring it back.
    EXPECT_FALSE(folderExists("out\\set1\\prazan"));
}

TEST_F(Archives, MasksChooseTheMembers) {
    // Masks ignore case, so *.TXT finds the files ending in .txt, and it applies in each
    // sub-folder too.
    ASSERT_EQ(packFolder("data\\set1", "txt.arc", "*.TXT", answerOk), Done);
    EXPECT_EQ(pathsOf(readInPython("txt.arc", "python")),
              QStringList({"set1\\prazna.txt", "set1\\b\\y.txt", "set1\\podaci\\Čađa šćž.txt"}));
    ASSERT_EQ(packFolder("data\\set1", "sve.arc", "*.*", answerOk), Done);
    ASSERT_EQ(unpackArchive("sve.arc", "out", "*.DBF", answerOk), Done);
    EXPECT_TRUE(fileExists("out\\set1\\podaci\\dublje\\x.dbf"));
    // A folder is created for the members that are unpacked into it; none in b fits the mask.
    EXPECT_FALSE(folderExists("out\\set1\\b"));
    EXPECT_FALSE(fileExists("out\\set1\\tocno.bin"));
}

TEST_F(Archives, ALongPathWidensTheFieldAndIsNeverCut) {
    // The stored path comes to 130 characters, 5 + 56 + 1 + 40 for the folders and 28 for the
    // backslash and file name, well beyond the usual 75.
    const QString deep =
        "data\\set1\\" + QString("poddirektorij_").repeated(4) + "\\" + QString("d").repeated(40);
    makeFolder(deep);
    writeFile(deep + "\\datoteka s dugim imenom.txt", "dugo");
    ASSERT_EQ(packFolder("data\\set1", "arhiva.arc", "*.*", answerOk), Done);
    const QJsonObject archive = readInPython("arhiva.arc", "python");
    // Dropping the first five characters removes data and its backslash, which leaves the path as
    // it begins in the archive.
    const QString stored = deep.mid(5).toLower() + "\\datoteka s dugim imenom.txt";
    EXPECT_EQ(archive["pathWidth"].toInt(), stored.size());
    // Members are ordered by depth, so the deepest one is the last.
    EXPECT_EQ(pathsOf(archive).last(), stored);
    ASSERT_EQ(unpackArchive("arhiva.arc", "out", "*", answerOk), Done);
    EXPECT_EQ(readFile("out\\" + stored), "dugo");
}

TEST_F(Archives, AFolderNamedByPointsIsPackedUnderTheNameItLeadsTo) {
    const QString top = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(nativePath("data\\set1\\b")));
    // From this folder three steps up lead back to the top of the sandbox, where both archives are
    // written.
    const ArchiveResult current = packFolder(".", "..\\..\\..\\b.arc", "*.*", answerOk);
    const ArchiveResult parent = packFolder("..\\", "..\\..\\..\\set1.arc", "*.TXT", answerOk);
    // The old folder is restored before the results are asserted: a failed assertion leaves the
    // test at once, and later relative paths would start from the wrong place.
    ASSERT_TRUE(QDir::setCurrent(top));
    ASSERT_EQ(current, Done);
    ASSERT_EQ(parent, Done);
    EXPECT_EQ(pathsOf(readInPython("b.arc", "python")), QStringList({"b\\y.txt"}));
    ASSERT_EQ(unpackArchive("set1.arc", "out", "*", answerOk), Done);
    EXPECT_EQ(readFile("out\\set1\\podaci\\Čađa šćž.txt"), "Čađa");
    // A drive's root has no name that its members' paths could begin with.
    makeFolder("C:\\");
    // The drive is a folder of the sandbox and exists, so the refusal comes from the missing name
    // and not from a missing source.
    EXPECT_EQ(packFolder("C:\\", "korijen.arc", "*.*", answerOk), BadArguments);
    EXPECT_FALSE(fileExists("korijen.arc"));
}

TEST_F(Archives, AnEmptyTreeGivesAnArchiveWithoutRows) {
    // There is a folder inside but no file, so the table has no row; packing and unpacking still
    // count as done.
    makeFolder("prazno\\ispod");
    ASSERT_EQ(packFolder("prazno", "prazno.arc", "*.*", answerOk), Done);
    EXPECT_TRUE(pathsOf(readInPython("prazno.arc", "python")).isEmpty());
    EXPECT_EQ(unpackArchive("prazno.arc", "out", "*", answerOk), Done);
    EXPECT_FALSE(folderExists("out\\prazno"));
}

TEST_F(Archives, FloppyDisksTakeVolumesAfterAPromptEach) {
    writeDated("data\\set1\\veliki.bin", noise(3'000'000, 3), at2023);
    makeFolder("A:\\");
    // The drive letter stands for a folder, so its free space is replaced: each disk reports
    // exactly the room of one volume.
    session().service<DriveSpace>().freeBytes = [](const QString&) { return volumeSize; };
    ASSERT_EQ(packFolder("data\\set1", "A:\\BACKUP.ARC", "*.*", answerOk), Done);
    // The first disk is prompted for as well, before anything is written.
    EXPECT_EQ(prompts, QStringList({diskPromptText(1), diskPromptText(2), diskPromptText(3)}));
    EXPECT_EQ(prompts.first(), "Insert Backup Disk 1 in Drive");
    // Volumes are filled to the last byte before the next begins; just the third may be shorter.
    EXPECT_EQ(QFileInfo(nativePath("A:\\BACKUP.ARC")).size(), volumeSize);
    EXPECT_EQ(QFileInfo(nativePath("A:\\BACKUP.ARC.002")).size(), volumeSize);
    EXPECT_TRUE(fileExists("A:\\BACKUP.ARC.003"));
    const QJsonObject archive = readInPython("A:\\BACKUP.ARC", "python");
    EXPECT_EQ(archive["volumes"].toInt(), 3);
    EXPECT_EQ(readFile("python\\set1\\veliki.bin"), readFile("data\\set1\\veliki.bin"));

    // The third disk is asked for until it is there.
    const QString third = nativePath("A:\\BACKUP.ARC.003");
    // Moving the last volume away acts as a disk that has not been put in.
    ASSERT_TRUE(QFile::rename(third, third + ".away"));
    prompts.clear();
    const DiskPrompt bringBack = [&](const QString& text) {
        prompts << text;
        // The answer is yes even if the renaming fails, so that the result depends on whether the
        // volume is found.
        return QFile::rename(third + ".away", third) || true;
    };
    ASSERT_EQ(unpackArchive("A:\\BACKUP.ARC", "out", "*", bringBack), Done);
    // One prompt in all: the first two volumes were there and nobody was asked for them.
    EXPECT_EQ(prompts, QStringList{"Insert Backup Disk 3 in Drive"});
    EXPECT_EQ(readFile("out\\set1\\veliki.bin"), readFile("data\\set1\\veliki.bin"));
}

TEST_F(Archives, CancellingOrLackingRoomGivesFiveAndKeepsTheOldArchive) {
    writeDated("data\\set1\\veliki.bin", noise(2'000'000, 4), at2023);
    makeFolder("A:\\");
    writeFile("A:\\BACKUP.ARC", "earlier");
    writeFile("earlier.arc", "earlier");
    // The function below refers to this variable, so a later assignment changes the room that the
    // same drive reports.
    qint64 room = volumeSize;
    session().service<DriveSpace>().freeBytes = [&](const QString&) { return room; };
    // The refusal comes at the first prompt, before the disk is touched, so the earlier archive on
    // it survives.
    EXPECT_EQ(packFolder("data\\set1", "A:\\BACKUP.ARC", "*.*", [](const QString&) { return false; }),
              Cancelled);
    EXPECT_EQ(readFile("A:\\BACKUP.ARC"), "earlier");
    // A disk that is not empty is asked for again, until the user gives up.
    room = 1000;
    int asked = 0;
    // The answers are yes, yes and no: after each yes the disk is still found too small, and the
    // third prompt ends the packing.
    EXPECT_EQ(packFolder("data\\set1", "A:\\BACKUP.ARC", "*.*", [&](const QString&) { return ++asked < 3; }),
              Cancelled);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(fileExists("A:\\BACKUP.ARC")); // once disk 1 is confirmed, it must be emptied
    // Without a floppy drive nobody can change the disk, so lack of room ends the packing with no
    // prompt, and prompts stays empty.
    EXPECT_EQ(packFolder("data\\set1", "earlier.arc", "*.*", answerOk), Cancelled);
    EXPECT_EQ(readFile("earlier.arc"), "earlier");
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(Archives, AnEarlierArchiveInTheTreeIsNoMember) {
    // The file exists before the tree is searched, so the search would find it unless the target
    // is left out.
    writeFile("data\\set1\\kopija.arc", "earlier");
    ASSERT_EQ(packFolder("data\\set1", "data\\set1\\kopija.arc", "*.*", answerOk), Done);
    EXPECT_FALSE(pathsOf(readInPython("data\\set1\\kopija.arc", "python")).contains("set1\\kopija.arc"));
}

TEST_F(Archives, AFailedPackingLeavesTheEarlierArchive) {
    writeFile("earlier.arc", "earlier");
    writeFile("data\\set1\\名前.txt", "no place in code page 1250");
    // A stored name must fit code page 1250; the member fails instead of being stored under a
    // changed name.
    EXPECT_EQ(packFolder("data\\set1", "earlier.arc", "*.*", answerOk), MemberFailed);
    EXPECT_EQ(readFile("earlier.arc"), "earlier");
    const QByteArray temp = qgetenv("TEMP");
    // With TEMP leading nowhere the work file cannot be created. The folder packed next is one
    // without the unfit name, which would otherwise fail first with another code. TEMP is put back
    // right after.
    qputenv("TEMP", sandbox.path("no such folder").toLocal8Bit());
    EXPECT_EQ(packFolder("data\\set1\\b", "earlier.arc", "*.*", answerOk), FileFailed);
    qputenv("TEMP", temp);
    EXPECT_EQ(packFolder("data\\none", "earlier.arc", "*.*", answerOk), NoSource);
    EXPECT_EQ(packFolder("", "earlier.arc", "*.*", answerOk), BadArguments);
    EXPECT_EQ(unpackArchive("none.arc", "out", "*", answerOk), NoSource);
    EXPECT_EQ(readFile("earlier.arc"), "earlier");
    // No work file may stay behind, whichever step failed.
    EXPECT_EQ(QDir(sandbox.path()).entryList({"kelo_work_*"}, QDir::Files), QStringList());
}

TEST_F(Archives, AFullDiskFailsPackingAndUnpackingAndLeavesEarlierFilesWhole) {
    makeFolder("data\\velika");
    makeFolder("out\\velika");
    // A member smaller than a write buffer, and one larger.
    writeFile("data\\velika\\mali.bin", noise(10'000, 2));
    writeFile("data\\velika\\sum.bin", noise(150'000, 3));
    ASSERT_EQ(packFolder("data\\velika", "velika.arc", "*.*", answerOk), Done);
    writeFile("earlier.arc", "earlier");
    writeFile("out\\velika\\mali.bin", "earlier");
    writeFile("out\\velika\\sum.bin", "earlier");
    // The limit holds for a whole process, so the step runs in a child, which sends its result
    // code back as text; the test itself goes on without a limit.
    const auto underLimit = [](qint64 limit, const std::function<ArchiveResult()>& step) {
        const test::ChildProcess child([&] {
            test::ChildProcess::limitFileSizes(limit);
            test::ChildProcess::report(QString::number(int(step())));
        });
        EXPECT_TRUE(child.finishes());
        return child.reports();
    };
    const auto pack = [this] { return packFolder("data\\velika", "earlier.arc", "*.*", answerOk); };
    // The work file cannot grow, or it can and the archive, a little larger, cannot.
    for (const qint64 limit : {qint64{4'000}, QFileInfo(nativePath("velika.arc")).size() - 10})
        EXPECT_EQ(underLimit(limit, pack), QStringList{QString::number(int(FileFailed))}) << limit;
    // Both members exceed 4,000 bytes, so neither can be written, and the code names the members
    // rather than the archive.
    EXPECT_EQ(underLimit(4'000, [this] { return unpackArchive("velika.arc", "out", "*", answerOk); }),
              QStringList{QString::number(int(MemberFailed))});
    EXPECT_EQ(readFile("earlier.arc"), "earlier");
    EXPECT_EQ(readFile("out\\velika\\mali.bin"), "earlier");
    EXPECT_EQ(readFile("out\\velika\\sum.bin"), "earlier");
    EXPECT_EQ(QDir(sandbox.path()).entryList({"kelo_work_*"}, QDir::Files), QStringList());
    // Hidden files are listed too, so that a half-written file under a temporary name would be
    // seen beside the two earlier ones.
    EXPECT_EQ(QDir(sandbox.path("out/velika")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"mali.bin", "sum.bin"}));
}

TEST_F(Archives, AKilledPackingOrUnpackingLeavesTheEarlierFileOrTheNewOneWhole) {
    makeFolder("data\\velika");
    makeFolder("out\\velika");
    const QByteArray contents = noise(400'000, 4);
    writeFile("data\\velika\\sum.bin", contents);
    const std::function<void()> pack = [this] { packFolder("data\\velika", "earlier.arc", "*.*", answerOk); };
    const std::function<void()> unpack = [this] { unpackArchive("earlier.arc", "out", "*", answerOk); };
    // A child takes some three times as long as the step alone, with its start and first writes.
    const auto timed = [](const std::function<void()>& step) {
        QElapsedTimer timer;
        timer.start();
        step();
        // Nanoseconds divided by 1000 are microseconds, the unit that the killing below expects.
        return static_cast<int>(3 * timer.nsecsElapsed() / 1000);
    };
    const int packing = timed(pack);
    // The timed packing has just produced this complete archive; the timed unpacking needs it, and
    // so does each round below.
    const QByteArray whole = readFile("earlier.arc");
    const int unpacking = timed(unpack);
    // The fixed seed gives the same delays in each run, though where a child stands when it is
    // killed still varies.
    std::mt19937 random(9);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const auto killed = [&](const std::function<void()>& step, int lasting) {
            const test::ChildProcess child(step);
            // The moment is drawn from zero to the estimated length, so that some children die
            // early, some in the middle of writing and some have already ended.
            child.killAfter(std::chrono::microseconds(std::uniform_int_distribution(0, lasting)(random)));
            // The child must be gone before its files are examined; whether it ended by itself
            // does not matter, so the result is not used.
            child.finishes();
        };
        writeFile("earlier.arc", "earlier");
        killed(pack, packing);
        // A new archive differs from the first in the times that it keeps: it has to unpack whole.
        if (readFile("earlier.arc") != "earlier") {
            EXPECT_EQ(unpackArchive("earlier.arc", "check", "*", answerOk), Done);
            EXPECT_EQ(readFile("check\\velika\\sum.bin"), contents);
        }
        // The packing may have left either archive, so the complete one is put back before the
        // unpacking is tried.
        writeFile("earlier.arc", whole);
        writeFile("out\\velika\\sum.bin", "earlier");
        killed(unpack, unpacking);
        EXPECT_TRUE(readFile("out\\velika\\sum.bin") == "earlier" ||
                    readFile("out\\velika\\sum.bin") == contents);
    }
}

TEST_F(Archives, PathsThatLeaveTheTargetAreRefused) {
    writeFile("outside.txt", "mine");
    // The paths climb at the start or in the middle, begin at a root or a drive, use a forward
    // slash, or end without a file name.
    const QString climbing[] = {"..\\outside.txt", "set1\\..\\..\\outside.txt", "\\etc\\passwd",
                                "C:\\outside.txt", "/tmp/outside.txt",          "set1\\"};
    for (const QString& path : climbing) {
        assembleInPython("zlo.arc", {path, "data\\set1\\b\\y.txt"});
        EXPECT_EQ(unpackArchive("zlo.arc", "out", "*", answerOk), MemberFailed) << path.toStdString();
        EXPECT_EQ(readFile("outside.txt"), "mine");
    }
    // The refusal comes before any folder is made, so not even the target exists after six
    // attempts.
    EXPECT_FALSE(folderExists("out"));
}

/// Damage done to a good archive, and the code that it gets.
struct Damage {
    const char* what;
    std::function<void(QByteArray&)> change;
    ArchiveResult result;
};

TEST_F(Archives, DamagedArchivesGiveTheirCodeAndLeaveGoodFilesAlone) {
    writeFile("member.bin", prose(250'000));
    assembleInPython("good.arc", {"set1\\member.bin", "member.bin"});
    const QByteArray good = readFile("good.arc");
    // The header is 20 characters of digits: 3 for the number of volumes, 7 for the size of the
    // table and 10 for the size of the memo file. The table follows it, and then the memo.
    const qint64 tableSize = good.mid(3, 7).toLongLong();
    const qint64 memoStart = 20 + tableSize;
    // An entry has 8 bytes before its contents, the last four of them its length; that is why the
    // damage to the length is done at memberStart - 4.
    const qint64 memberStart = memoStart + 512 + 8; // the first entry follows the memo file's header
    // The name is searched from the end, because the table holds it too. Behind its 10 characters
    // come the 44 bytes of fixed fields, with the block size at 3 and the number of blocks at 37.
    const qint64 tailAt = good.lastIndexOf("member.bin") + 10;
    // FileFailed stands for damage that makes the header or the table unusable, MemberFailed for
    // damage within an entry. The member has 250,000 bytes in three blocks, so a count of 2 is one
    // short.
    const Damage damages[] = {
        {"empty file", [](QByteArray& bytes) { bytes.clear(); }, FileFailed},
        {"cut in the header", [](QByteArray& bytes) { bytes.truncate(12); }, FileFailed},
        {"cut in the table", [&](QByteArray& bytes) { bytes.truncate(memoStart - 40); }, FileFailed},
        {"cut in the memo", [&](QByteArray& bytes) { bytes.truncate(memoStart + 3000); }, FileFailed},
        {"letters for digits", [](QByteArray& bytes) { bytes.replace(3, 7, "00x0300"); }, FileFailed},
        {"huge table", [](QByteArray& bytes) { bytes.replace(3, 7, "9999999"); }, FileFailed},
        {"huge memo", [](QByteArray& bytes) { bytes.replace(10, 10, "9999999999"); }, FileFailed},
        {"many volumes", [](QByteArray& bytes) { bytes.replace(0, 3, "999"); }, Cancelled},
        {"no table at all", [&](QByteArray& bytes) { bytes.replace(20, 1, "\x07"); }, FileFailed},
        {"entry longer than the memo",
         [&](QByteArray& bytes) { bytes.replace(memberStart - 4, 4, QByteArray("\x7f\xff\xff\xff", 4)); },
         MemberFailed},
        {"block count that lies", [&](QByteArray& bytes) { bytes.replace(tailAt + 37, 7, "9999999"); },
         MemberFailed},
        {"block count one short", [&](QByteArray& bytes) { bytes.replace(tailAt + 37, 7, "0000002"); },
         MemberFailed},
        {"zero block size", [&](QByteArray& bytes) { bytes.replace(tailAt + 3, 7, "0000000"); },
         MemberFailed},
        {"bad zlib stream", [&](QByteArray& bytes) { bytes[memberStart + 100] ^= 0x55; }, MemberFailed},
        {"last length that lies", [&](QByteArray& bytes) { bytes.replace(tailAt - 10 - 7, 7, "0099999"); },
         MemberFailed},
    };
    makeFolder("out\\set1");
    for (const Damage& damage : damages) {
        QByteArray bytes = good;
        damage.change(bytes);
        writeFile("bad.arc", bytes);
        // The earlier file is written anew each time, so that damage done in one case cannot show
        // up in the next.
        writeFile("out\\set1\\member.bin", "good before");
        // Prompts are refused, because the header that claims 999 volumes makes the unpacking ask
        // for disks that do not exist; this gives Cancelled.
        EXPECT_EQ(unpackArchive("bad.arc", "out", "*", [](const QString&) { return false; }), damage.result)
            << damage.what;
        EXPECT_EQ(readFile("out\\set1\\member.bin"), "good before") << damage.what;
    }
    // The same archive without damage has to unpack, which shows that the codes above came from
    // the damage and not from the setup.
    writeFile("bad.arc", good);
    EXPECT_EQ(unpackArchive("bad.arc", "out", "*", answerOk), Done);
    EXPECT_EQ(readFile("out\\set1\\member.bin"), prose(250'000));
}

TEST_F(Archives, EveryCutAndManyFlippedBytesAreSurvived) {
    writeFile("member.bin", prose(120'000));
    writeFile("second.bin", "second");
    assembleInPython("good.arc", {"set1\\member.bin", "member.bin", "set1\\second.bin", "second.bin"});
    const QByteArray good = readFile("good.arc");
    // The target lies one folder down, so that a file that climbs out by one step lands in out,
    // where the listing below would show it.
    const auto unpack = [](const QByteArray& bytes) {
        writeFile("bad.arc", bytes);
        return unpackArchive("bad.arc", "out\\in", "*", [](const QString&) { return false; });
    };
    // The lengths go up in steps of 37, which cuts header, table and entries at many places
    // without trying each byte.
    for (qsizetype length = 0; length < good.size(); length += 37) {
        EXPECT_NE(unpack(good.first(length)), Done) << length;
        EXPECT_FALSE(fileExists("out\\in\\set1\\second.bin")) << length; // the last member is never reached
    }
    // The fixed seed makes a failure repeatable: the number printed with it leads to the same byte
    // and the same change.
    QRandomGenerator random(11);
    for (int flip = 0; flip < 300; ++flip) {
        QByteArray bytes = good;
        // The value is between 1 and 255, never 0, so the exclusive or changes the byte each time.
        bytes[random.bounded(static_cast<int>(bytes.size()))] ^= static_cast<char>(1 + random.bounded(255));
        // Whatever the code, a member that is written is whole, and nothing is written outside the folder.
        if (unpack(bytes) == Done && fileExists("out\\in\\set1\\member.bin")) {
            EXPECT_EQ(readFile("out\\in\\set1\\member.bin"), prose(120'000)) << flip;
        }
        EXPECT_EQ(QDir(nativePath("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"in"});
        // The target is removed after each flip, since a whole member left from the last one could
        // be taken for the result of the next.
        QDir(nativePath("out\\in")).removeRecursively();
    }
}

} // namespace
} // namespace kelo
