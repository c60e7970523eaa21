#pragma once

#include "platform/tables/storage/journal.h"

#include <QStringList>

#include <optional>

namespace kelo::tables {

struct JournalHead {
    quint64 oldStamp = 0;
    quint64 newStamp = 0;
    quint64 id = 0;
    QStringList journals; ///< of all tables in a joint commit, relative to this one's folder
};

/// The bytes of a journal: a fixed header, the list of journals, the pages, and a checksum of them all.
class JournalFile {
public:
    explicit JournalFile(std::unique_ptr<SystemFile> file) : file_(std::move(file)) {}

    /// Saves what the table's changes endanger, and syncs.
    void write(const JournalHead& head, const FileSet& table);
    /// Wipes the signature or puts it back, and syncs.
    void setSealed(bool sealed);

    /// Nothing when it is sealed or was hardly begun.
    std::optional<JournalHead> readHead();
    /// Both follow `readHead`.
    bool isComplete() const;
    void restore(const FileSet& table) const;

private:
    std::unique_ptr<SystemFile> file_;
    QByteArray head_;
};

} // namespace kelo::tables
