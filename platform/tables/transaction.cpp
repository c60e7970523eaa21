/*
 * Ties a workspace transaction to a C++ scope, and gives scripts begin, commit and roll-back calls
 * on the current workspace instead.
 */
#include "platform/tables/transaction.h"

#include "platform/tables/errors.h"
#include "platform/tables/storage/workspace.h"

namespace kelo::tables {

Transaction::Transaction() : Transaction(Workspace::current()) {}

Transaction::Transaction(std::shared_ptr<Workspace> workspace)
    : workspace_(std::move(workspace)), level_(workspace_->level() + 1) {
    workspace_->begin();
}

Transaction::~Transaction() {
    // Were a script's transaction still open at level 2 inside this one at level 1, both would be
    // rolled back, the inner first.
    while (workspace_ && workspace_->level() >= level_)
        workspace_->rollBack();
}

void Transaction::commit() {
    // A script that ran meanwhile may have ended this transaction, or left one of its own open.
    if (!workspace_ || workspace_->level() != level_)
        throw Error(errors::noTransaction,
                    "Transakcija je već završena ili je unutar nje ostala otvorena druga.");
    // The pointer is emptied before the commit runs, so the destructor does nothing afterwards,
    // even if the commit throws.
    std::exchange(workspace_, nullptr)->commit();
}

void beginTransaction() {
    Workspace::current()->begin();
}

void commitTransaction() {
    Workspace::current()->commit();
}

void rollBackTransaction() {
    Workspace::current()->rollBack();
}

int transactionLevel() {
    return Workspace::current()->level();
}

} // namespace kelo::tables
