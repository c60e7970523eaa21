#pragma once

#include <memory>

namespace kelo::tables {

class Workspace;

// A transaction spans every table file that the session writes while it is open. The session sees its own
// writes at once; others see them all together at the outermost commit, which is durable when it returns.
// A table that it has written is closed to other writers until then, but not to readers.
// Transactions nest: an inner rollback undoes only the inner writes. Tables in memory take no part.

/// Rolls back unless committed.
class [[nodiscard]] Transaction {
public:
    Transaction();
    explicit Transaction(std::shared_ptr<Workspace> workspace);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// A commit that fails has rolled back.
    void commit();

private:
    std::shared_ptr<Workspace> workspace_;
    int level_;
};

// For scripts, whose transactions follow no C++ scope. Ending one that was not begun is error 1592.
void beginTransaction();
void commitTransaction();
void rollBackTransaction();
/// 0 outside any transaction.
int transactionLevel();

} // namespace kelo::tables
