#pragma once

#include "platform/tables/storage/system_file.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace kelo::tables {

class Container;
class Table;
class TableFiles;

/// What the tables of one session share: which files are open, and the transaction.
class Workspace {
public:
    /// That of the current session, whose end rolls back what is left open.
    static const std::shared_ptr<Workspace>& current();

    FileSystem system;
    /// Every spelling of a path to an existing file has the same key.
    static QString keyOf(const QString& nativePath);
    QHash<QString, std::weak_ptr<Table>> tables;
    QHash<QString, std::weak_ptr<Container>> containers;
    /// The structural indexes whose absence has been reported.
    QSet<QString> lostIndexes;

    // Read locks
    bool isReading() const { return !reading_.empty(); }
    void noteReading(TableFiles& files, bool locked);
    void unlockReading();

    // The transaction
    int level() const { return static_cast<int>(levels_.size()); }
    void begin() { levels_.emplace_back(); }
    void commit();
    void rollBack();
    /// Makes the files writable at the present level, and keeps them open until the transaction ends.
    void enlist(const std::shared_ptr<TableFiles>& files);
    /// The step runs after the files are back as they were. It is kept, with all that it holds, until the
    /// transaction ends, and must not throw.
    void onRollback(std::function<void()> step) { levels_.back().undoSteps.push_back(std::move(step)); }
    /// A write broke off half-way, so the present level can only roll back.
    void spoil() { levels_.back().spoiled = true; }
    /// Error 1592 outside a transaction.
    void requireTransaction() const;

private:
    struct Level {
        std::vector<std::shared_ptr<TableFiles>> files;
        std::vector<std::function<void()>> undoSteps;
        bool spoiled = false;
    };
    void store(const Level& level);

    std::vector<Level> levels_;
    std::vector<TableFiles*> reading_;
};

} // namespace kelo::tables
