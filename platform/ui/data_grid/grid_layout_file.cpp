// The layout file of a data grid: a JSON object with the columns, in display order, and the grouping.
//
//     {"columns": [{"key": "sklad", "caption": "Skladište", "width": 80, "visible": true, "aggregate": 2,
//                   "prefix": "Ukupno ", "format": "Standard", "totalFormat": "Standard"}, ...],
//      "groupBy": ["sklad"]}
//
// Columns that the grid does not have are passed over, and those that the file does not name stay as they
// are, after the named ones.

#include "platform/core/files.h"
#include "platform/ui/data_grid/data_grid.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kelo::data_grid {

void DataGrid::saveLayout(const QString& path) const {
    QJsonArray columns;
    for (int place = 0; place < columnCount(); ++place) {
        const GridColumn& column = columns_[columnAt(place)];
        columns.append(QJsonObject{{"key", column.key},
                                   {"caption", column.caption},
                                   {"width", column.width},
                                   {"visible", column.visible},
                                   {"aggregate", static_cast<int>(column.aggregate)},
                                   {"prefix", column.totalPrefix},
                                   {"format", column.format},
                                   {"totalFormat", column.totalFormat}});
    }
    const QJsonObject layout{{"columns", columns}, {"groupBy", QJsonArray::fromStringList(grouping())}};
    writeFile(path, QJsonDocument(layout).toJson());
}

bool DataGrid::loadLayout(const QString& path) {
    if (!fileExists(path))
        return false;
    QJsonParseError problem;
    const QJsonDocument document = QJsonDocument::fromJson(readFile(path), &problem);
    const QJsonValue columns = document.object().value("columns");
    const QJsonValue groups = document.object().value("groupBy");
    if (problem.error != QJsonParseError::NoError || !columns.isArray() || !groups.isArray())
        return false;
    // Read whole before anything changes, so that a file spoilt halfway changes nothing.
    std::vector<std::pair<int, GridColumn>> read;
    for (const QJsonValue& entry : columns.toArray()) {
        const QJsonObject saved = entry.toObject();
        const int number = findColumn(saved.value("key").toString());
        const int aggregate = saved.value("aggregate").toInt(-1);
        if (!entry.isObject() || aggregate < 0 || aggregate >= aggregateCount ||
            !saved.value("width").isDouble())
            return false;
        if (number < 0)
            continue;
        GridColumn column = columns_[number];
        column.caption = saved.value("caption").toString(column.caption);
        column.width = saved.value("width").toInt();
        column.visible = saved.value("visible").toBool(true);
        column.aggregate = static_cast<Aggregate>(aggregate);
        column.totalPrefix = saved.value("prefix").toString();
        column.format = saved.value("format").toString();
        column.totalFormat = saved.value("totalFormat").toString();
        read.emplace_back(number, column);
    }
    QStringList keys;
    for (const QJsonValue& key : groups.toArray())
        keys.append(key.toString());

    int place = 0;
    for (auto& [number, column] : read) {
        columns_[number] = column;
        header()->moveSection(header()->visualIndex(number), place++);
    }
    applyColumns();
    groupBy(keys);
    return true;
}

} // namespace kelo::data_grid
