#pragma once

#include "platform/tables/table.h"

namespace kelo::migration {

/// Appends rows of one table to another, field by field of the same name; memos travel as their texts.
/// Keys travel too, and an auto-increment counter of the target moves past them. A row whose key the
/// target holds already in a unique tag is error 1884, naming the table.
class RowTransfer {
public:
    RowTransfer(tables::Table& from, tables::Table& to);
    void append(const char* record);

private:
    tables::Table& from_;
    tables::Table& to_;
    std::vector<std::pair<int, int>> fields_; // from, to
};

} // namespace kelo::migration
