#pragma once

#include <QByteArray>
#include <QDate>

namespace kelo::bench {

/// A goods movement, made from its number alone: seven warehouses, twenty thousand articles, a year of days.
struct Movement {
    explicit Movement(int row)
        : warehouse(QByteArray::number(100 + row % 7)),
          article(QByteArray::number(1'000'000 + qint64{row} * 7919 % 20'011)),
          day(QDate(2024, 1, 1).addDays(row / 2740)), thousandths(qint64{row} * 31 % 100'000) {}

    QByteArray warehouse;
    QByteArray article;
    QDate day;
    qint64 thousandths;
};

} // namespace kelo::bench
