#pragma once

#include "platform/sql/execution.h"

namespace kelo::sql {

/// How `UPDATE t SET a = ?, b = ? WHERE k = ?` finds its rows when `k` is a number that an index of `t`
/// has for its whole key: straight in that index, without a query. A cursor that sends its changes by key
/// writes each row so, and a query for every row would cost more than the write.
class KeyedUpdate {
public:
    /// Nothing for a statement of another form, or a table without such an index.
    static std::optional<KeyedUpdate> of(const Update& statement, const Translation& translation);

    /// Whether the key value of these bound values can be looked up in the index as it now is.
    bool fits(const tables::Table& table, const std::vector<Value>& values) const;
    /// The rows as `applyUpdate` takes them: the record number, then the new values.
    std::vector<Row> rows(tables::Table& table, const std::vector<Value>& values) const;

private:
    KeyedUpdate(tables::IndexPtr index, int keyField) : index_(std::move(index)), keyField_(keyField) {}

    tables::IndexPtr index_;
    int keyField_;
};

} // namespace kelo::sql
