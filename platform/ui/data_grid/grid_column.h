#pragma once

#include <QString>

namespace kelo::data_grid {

/// What a group footer shows of a column. The numbers are those that set-ups store.
enum class Aggregate {
    None = 0,
    Count = 1, ///< the rows of the group
    Sum = 2,
    Average = 3,
    Lowest = 4,
    Highest = 5,
    Deviation = 6, ///< the sample standard deviation
    ValueCount = 7 ///< the rows whose value is not null
};
constexpr int aggregateCount = 8;

/// A column of a data grid. Nulls take no part in a total but `Count`.
struct GridColumn {
    QString key; ///< names the column; unique, compared in any case
    QString caption;
    int field = -1;  ///< of the grid's rows; -1 for a column without data
    int width = 100; ///< in pixels
    bool visible = true;
    Aggregate aggregate = Aggregate::None;
    QString totalPrefix; ///< in front of the total in the group footer
    QString format;      ///< the display format of the cells (`cellText`)
    QString totalFormat; ///< that of the total
};

} // namespace kelo::data_grid
