#pragma once

#include "platform/tables/memo_file.h"
#include "platform/tables/table.h"

namespace kelo::tables {

/// Carries records over into a table that is to take their table's place.
class RecordConverter {
public:
    struct Side {
        Table& table;
        MemoFile memos;
    };

    /// `sources` has for each field of the new table its position in the old one, or -1.
    RecordConverter(Side from, Side to, std::vector<int> sources);
    void append(const char* record);

private:
    void carry(const char* record, int source, int field);
    void fillNew(int field);

    Side from_;
    Side to_;
    std::vector<int> sources_;
    std::vector<Expression> defaults_;
    QByteArray record_;
};

} // namespace kelo::tables
