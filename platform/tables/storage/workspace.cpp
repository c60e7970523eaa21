/*
 * Keeps the nested transaction of a session and the list of tables it has read-locked. enlist
 * brings a table's files up to the present level. Committing an inner level folds it into the one
 * outside, while committing the outermost stores all its changed tables together through
 * TableFiles::commit. rollBack undoes the files of one level and then runs its undo steps.
 */
#include "platform/tables/storage/workspace.h"

#include "platform/expr/session.h"
#include "platform/tables/errors.h"
#include "platform/tables/storage/table_files.h"

#include <QFileInfo>

namespace kelo::tables {
namespace {

/// Tables may outlive this service by a moment, so they share the workspace with it.
struct WorkspaceService {
    ~WorkspaceService() {
        while (workspace->level() > 0)
            workspace->rollBack();
    }
    std::shared_ptr<Workspace> workspace = std::make_shared<Workspace>();
};

} // namespace

const std::shared_ptr<Workspace>& Workspace::current() {
    return session().service<WorkspaceService>().workspace;
}

QString Workspace::keyOf(const QString& nativePath) {
    // Empty for a file that does not exist, so only existing files have keys of their own.
    const QString canonical = QFileInfo(nativePath).canonicalFilePath();
#ifdef Q_OS_WIN
    return canonical.toLower();
#else
    return canonical;
#endif
}

void Workspace::noteReading(TableFiles& files, bool locked) {
    if (locked)
        reading_.push_back(&files);
    else
        std::erase(reading_, &files);
}

void Workspace::unlockReading() {
    // Each call takes its table off reading_ through noteReading, so the loop ends, whereas an
    // iterator would be invalidated.
    while (isReading())
        reading_.back()->unlockReading();
}

void Workspace::requireTransaction() const {
    if (levels_.empty())
        throw Error(errors::noTransaction, "Nijedna transakcija nije započeta.");
}

void Workspace::enlist(const std::shared_ptr<TableFiles>& files) {
    requireTransaction();
    // Files at depth 0 that are enlisted at level 2 begin writing for levels_[0] and a savepoint
    // for levels_[1], so that each level can end them by itself.
    for (int depth = files->transactionDepth(); depth < level(); ++depth) {
        if (depth == 0)
            files->beginWriting();
        else
            files->beginSavepoint();
        levels_[depth].files.push_back(files);
    }
}

void Workspace::store(const Level& level) {
    std::vector<TableFiles*> changed;
    for (const auto& files : level.files) {
        if (files->isChanged())
            changed.push_back(files.get());
    }
    if (!changed.empty())
        TableFiles::commit(changed);
}

void Workspace::commit() {
    requireTransaction();
    try {
        if (levels_.back().spoiled)
            throw Error(errors::writeFailed, "Transakcija je poništena jer jedan upis u njoj nije dovršen.");
        if (level() == 1)
            store(levels_.back());
    } catch (...) {
        // The level is gone after a failure, so the caller must not roll it back as well.
        rollBack();
        throw;
    }
    Level ended = std::move(levels_.back());
    levels_.pop_back();
    if (levels_.empty()) {
        std::ranges::for_each(ended.files, &TableFiles::endWriting);
    } else {
        std::ranges::for_each(ended.files, &TableFiles::releaseSavepoint);
        // An outer rollback must still run these steps. The files need no such move, as enlist has
        // listed them in the outer level too.
        std::ranges::move(ended.undoSteps, std::back_inserter(levels_.back().undoSteps));
    }
}

void Workspace::rollBack() {
    requireTransaction();
    const Level ended = std::move(levels_.back());
    levels_.pop_back();
    std::ranges::for_each(ended.files,
                          levels_.empty() ? &TableFiles::endWriting : &TableFiles::rollBackSavepoint);
    for (const auto& step : ended.undoSteps)
        step();
}

} // namespace kelo::tables
