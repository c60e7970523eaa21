/*
 * Takes a set of tables from their old contents to their new ones in one step, or back again.
 * `commitFiles` works in a fixed order: save the old pages in journals, write the tables, make the
 * seal. An `Error` on the way leads to `undo`, which takes back the seal and then calls `recover`
 * for each table. `recover` decides by the journal's head, the seal and the table's stamp whether
 * to play the journal back, and then deletes it.
 */
#include "platform/tables/storage/journal.h"

#include "platform/core/paths.h"
#include "platform/tables/errors.h"
#include "platform/tables/storage/journal_file.h"

#include <QDir>

namespace kelo::tables {
namespace {

// Reads past the pending changes, straight from the stored file, which must exist. An empty file
// gives 0, since a read beyond the end yields zeros.
quint64 storedStamp(const PagedFile& records) {
    std::array<char, 8> stamp{};
    records.stored()->read(stampOffset, stamp.data(), stamp.size());
    return little<quint64>(stamp.data());
}

quint64 newStamp(PagedFile& records) {
    return records.size() == 0 ? 0 : little<quint64>(records.view(stampOffset, 8));
}

QString sealPath(const QString& firstJournal, quint64 id) {
    return firstJournal + u'.' + QString::number(id, 16);
}

class Commit {
public:
    Commit(FileSystem& system, const std::vector<FileSet>& tables) : system_(system), tables_(tables) {
        for (const FileSet& table : tables) {
            paths_.append(journalPathOf(table[0]->path()));
            // The id mixes the old and new stamps of all the tables, so that another commit's seal
            // is not taken for this one's.
            id_ ^= storedStamp(*table[0]) ^ newStamp(*table[0]);
        }
    }

    void run() {
        try {
            writeJournals();
            writeTables();
            seal();
        } catch (const Error&) {
            ifPossible([this] { undo(); });
            throw;
        }
        // Stands outside the `try`: the seal is made, so a failure from here on must not lead to
        // `undo`.
        ifPossible([this] { cleanUp(); });
    }

private:
    bool isJoint() const { return tables_.size() > 1; }

    void syncFolders(const QStringList& paths) {
        QStringList done;
        for (const QString& path : paths) {
            if (!done.contains(folderOf(path)))
                system_.syncFolderOf(path);
            done.append(folderOf(path));
        }
    }

    void writeJournals() {
        for (const FileSet& table : tables_) {
            JournalHead head{.oldStamp = storedStamp(*table[0]), .newStamp = newStamp(*table[0]), .id = id_};
            for (const QString& path : isJoint() ? paths_ : QStringList())
                head.journals.append(QDir(folderOf(table[0]->path())).relativeFilePath(path));
            journals_.emplace_back(system_.openOrCreate(journalPathOf(table[0]->path())));
            journals_.back().write(head, table);
        }
        // `write` synced the contents; this makes the new names durable too, before the first
        // table file changes.
        syncFolders(paths_);
    }

    void writeTables() {
        QStringList created;
        for (const FileSet& table : tables_) {
            for (PagedFile* file : table) {
                if (!file->isChanged())
                    continue;
                if (!file->stored()) {
                    file->setStored(system_.openOrCreate(file->path()));
                    created.append(file->path());
                }
                file->writeChanges();
            }
        }
        syncFolders(created);
    }

    void seal() {
        // Set before the attempt: a step that fails may still have left a seal, which `undo` must
        // take back.
        sealing_ = true;
        if (!isJoint())
            return journals_.front().setSealed(true);
        system_.openOrCreate(sealPath(paths_.front(), id_))->sync();
        system_.syncFolderOf(paths_.front());
    }

    // The seal goes first, or `recover` would take the commit for done and drop the journals.
    void undo() {
        if (sealing_ && isJoint()) {
            system_.remove(sealPath(paths_.front(), id_));
            system_.syncFolderOf(paths_.front());
        } else if (sealing_) {
            journals_.front().setSealed(false);
        }
        journals_.clear();
        for (const FileSet& table : tables_)
            recover(system_, table);
    }

    void cleanUp() {
        journals_.clear();
        for (const QString& path : paths_)
            system_.remove(path);
        // A lone journal needs no sync: if a crash brings it back, its signature is wiped and
        // `recover` just deletes it. Joint journals still bear theirs, so the seal must outlast
        // them.
        if (isJoint()) {
            syncFolders(paths_);
            system_.remove(sealPath(paths_.front(), id_));
        }
    }

    FileSystem& system_;
    const std::vector<FileSet>& tables_;
    QStringList paths_;
    std::vector<JournalFile> journals_;
    quint64 id_ = 0;
    bool sealing_ = false;
};

/// The other journals of a joint commit, and its seal.
class JointCommit {
public:
    JointCommit(FileSystem& system, const QString& journalPath, const JournalHead& head) : system_(system) {
        for (const QString& relative : head.journals)
            journals_.append(QDir::cleanPath(QDir(folderOf(journalPath)).filePath(relative)));
        seal_ = journals_.isEmpty() ? QString() : sealPath(journals_.front(), head.id);
    }

    bool isSealed() const { return !seal_.isEmpty() && system_.exists(seal_); }

    void removeSealIfUnneeded() {
        for (const QString& journal : journals_) {
            // A folder out of reach, on an unmounted drive say, may still hold a journal that
            // needs the seal.
            if (system_.exists(journal) || !system_.exists(folderOf(journal)))
                return;
            system_.syncFolderOf(journal);
        }
        system_.remove(seal_);
    }

private:
    FileSystem& system_;
    QStringList journals_;
    QString seal_;
};

// With old stamp 5 and new stamp 9, a table that bears 7 is left alone. One that bears 5 or 9 gets
// its old pages back from a complete journal. An incomplete one with 5 means that no page was
// written yet.
void playBack(JournalFile& journal, const JournalHead& head, const FileSet& table) {
    const quint64 stamp = storedStamp(*table[0]);
    if (stamp != head.oldStamp && stamp != head.newStamp)
        return;
    if (journal.isComplete())
        journal.restore(table);
    else if (stamp == head.newStamp && stamp != head.oldStamp)
        failCorrupt(journalPathOf(table[0]->path())); // it was complete once, or the table would be untouched
}

} // namespace

QString journalPathOf(const QString& tablePath) {
    return tablePath + ".jnl";
}

void commitFiles(FileSystem& system, const std::vector<FileSet>& tables) {
    Commit(system, tables).run();
}

// A single table's sealed journal has no signature, hence no head, and is only deleted. If playing
// back throws, the journal stays for the next try.
void recover(FileSystem& system, const FileSet& table) {
    const QString path = journalPathOf(table[0]->path());
    std::unique_ptr<SystemFile> file = system.open(path);
    if (!file)
        return;
    std::optional<JournalFile> journal(std::move(file));
    const std::optional<JournalHead> head = journal->readHead();
    JointCommit joint(system, path, head.value_or(JournalHead()));
    const bool sealed = joint.isSealed();
    if (head && !sealed)
        playBack(*journal, *head, table);
    journal.reset();
    system.remove(path);
    if (sealed)
        ifPossible([&] { joint.removeSealIfUnneeded(); });
}

} // namespace kelo::tables
