#include "platform/ui/data_grid/grouping.h"

#include "platform/ui/report/total.h"

#include <map>

namespace kelo::data_grid {
namespace {

struct ValueOrder {
    bool operator()(const Value& a, const Value& b) const { return compare(a, b) < 0; }
};

report::TotalKind totalKindOf(Aggregate kind) {
    switch (kind) {
    case Aggregate::Sum: return report::TotalKind::Sum;
    case Aggregate::Average: return report::TotalKind::Average;
    case Aggregate::Lowest: return report::TotalKind::Lowest;
    case Aggregate::Highest: return report::TotalKind::Highest;
    case Aggregate::Deviation: return report::TotalKind::Deviation;
    case Aggregate::ValueCount: return report::TotalKind::Count;
    default: return report::TotalKind::None;
    }
}

class Grouper {
public:
    Grouper(GridRows& rows, const std::vector<GridColumn>& columns, const std::vector<int>& byColumns)
        : columns_(columns) {
        for (int column : byColumns)
            keys_.push_back(&rows.column(columns[column].field));
        for (const GridColumn& column : columns)
            values_.push_back(column.aggregate != Aggregate::None && column.field >= 0
                                  ? &rows.column(column.field)
                                  : nullptr);
    }

    /// Fills the group with the rows, `sorted` being its span of them in the order of the groups.
    void fill(Group& group, std::vector<int> rows, std::vector<int>& sorted) {
        group.rowCount = static_cast<int>(rows.size());
        const int level = group.level + 1;
        if (level == static_cast<int>(keys_.size())) {
            sorted.insert(sorted.end(), rows.begin(), rows.end());
            group.rows = std::move(rows);
            total(group, {sorted.end() - group.rowCount, sorted.end()});
            return;
        }
        const std::vector<Value>& keys = *keys_[level];
        std::map<Value, std::vector<int>, ValueOrder> parts;
        const Value* lastKey = nullptr;
        std::vector<int>* lastPart = nullptr;
        for (int row : rows) {
            // Neighbouring rows often share their value, which spares a look-up.
            if (!lastKey || !(keys[row] == *lastKey)) {
                lastKey = &keys[row];
                lastPart = &parts[keys[row]];
            }
            lastPart->push_back(row);
        }
        rows = {};
        const size_t start = sorted.size();
        for (auto& [key, part] : parts) {
            auto inner = std::make_unique<Group>();
            inner->parent = &group;
            inner->position = static_cast<int>(group.groups.size());
            inner->level = level;
            inner->key = key;
            fill(*inner, std::move(part), sorted);
            group.groups.push_back(std::move(inner));
        }
        total(group, {sorted.begin() + static_cast<std::ptrdiff_t>(start), sorted.end()});
    }

private:
    void total(Group& group, std::span<const int> rows) {
        group.totals.assign(columns_.size(), Value::null());
        for (size_t column = 0; column < columns_.size(); ++column) {
            if (columns_[column].aggregate == Aggregate::Count)
                group.totals[column] = static_cast<int>(rows.size());
            else if (values_[column])
                group.totals[column] = aggregate(columns_[column].aggregate, *values_[column], rows);
        }
    }

    const std::vector<GridColumn>& columns_;
    std::vector<const std::vector<Value>*> keys_;
    std::vector<const std::vector<Value>*> values_;
};

} // namespace

Value aggregate(Aggregate kind, const std::vector<Value>& values, std::span<const int> rows) {
    if (kind == Aggregate::Count)
        return static_cast<int>(rows.size());
    report::Total total(totalKindOf(kind));
    for (int row : rows)
        total.add(values[row]);
    return total.result();
}

std::unique_ptr<Group> groupRows(GridRows& rows, const std::vector<GridColumn>& columns,
                                 const std::vector<int>& byColumns) {
    auto root = std::make_unique<Group>();
    std::vector<int> all(rows.count());
    std::iota(all.begin(), all.end(), 0);
    std::vector<int> sorted;
    sorted.reserve(all.size());
    Grouper(rows, columns, byColumns).fill(*root, std::move(all), sorted);
    return root;
}

} // namespace kelo::data_grid
