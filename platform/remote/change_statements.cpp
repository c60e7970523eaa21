#include "platform/remote/change_statements.h"

#include "platform/core/text.h"

namespace kelo::remote {
namespace {

QStringList listOf(const QString& text) {
    QStringList items;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        if (!trimmed(item).isEmpty())
            items << trimmed(item);
    }
    return items;
}

[[noreturn]] void failList(const QString& message) {
    throw Error(errors::noUpdateName, message);
}

int fieldIn(const tables::RecordLayout& cursor, const QString& name) {
    const int field = cursor.find(name);
    if (field < 0)
        failList("Polje " + name + " nije u kursoru.");
    return field;
}

/// "col = ?" for a value, "col IS NULL" for null.
void matchValue(QStringList& conditions, Arguments& bound, const QString& column, const Value& value) {
    if (value.isNull()) {
        conditions << column + " IS NULL";
    } else {
        conditions << column + " = ?";
        bound.push_back(value);
    }
}

/// The value as the server gets it: a character field's text without the cursor's padding.
Value sent(const UpdateMap& map, int field, const Value& value) {
    return map.padded[field] && value.isText() ? Value(trimmedRight(value.text())) : value;
}

QString columnOf(const UpdateMap& map, int field) {
    for (const auto& [position, column] : map.columns) {
        if (position == field)
            return column;
    }
    return {};
}

/// The row's key as it was read, so that the row is found even when the key itself was edited.
void matchKey(const UpdateMap& map, const cursors::RowChange& row, QStringList& conditions,
              Arguments& bound) {
    for (const int key : map.keys) {
        const std::vector<Value>& values = row.oldValues.empty() ? row.values : row.oldValues;
        matchValue(conditions, bound, columnOf(map, key), sent(map, key, values[key]));
    }
}

} // namespace

UpdateMap updateMapOf(const tables::RecordLayout& cursor, const QString& tables, const QString& keyFields,
                      const QString& updateNames, const QString& updatableFields) {
    UpdateMap map;
    for (const tables::Field& field : cursor.fields())
        map.padded.push_back(field.type == tables::FieldType::Character);
    map.table = listOf(tables).value(0);
    if (map.table.isEmpty())
        failList("Nije zadana tablica za izmjene.");
    QHash<Name, QString> names;
    for (const QString& item : listOf(updateNames)) {
        const qsizetype blank = item.indexOf(u' ');
        if (blank < 0)
            failList("Neispravan popis imena za izmjene: " + item);
        QString column = trimmed(item.mid(blank + 1));
        // "table.column": the statements name the table once, and the column alone.
        column = column.section(u'.', -1);
        names.insert(Name(item.left(blank)), column);
    }
    for (const QString& field : listOf(updatableFields)) {
        const auto column = names.constFind(Name(field));
        if (column == names.constEnd())
            failList("Polje " + field + " nema ime stupca za izmjene.");
        // The data cursor lists every column of its base table; one that its select list leaves out
        // cannot have changed, so it has nothing to send.
        if (const int position = cursor.find(field); position >= 0)
            map.columns.emplace_back(position, *column);
    }
    for (const QString& key : listOf(keyFields)) {
        const int field = fieldIn(cursor, key);
        if (!names.contains(Name(key)))
            failList("Ključ " + key + " nema ime stupca za izmjene.");
        if (columnOf(map, field).isEmpty())
            map.columns.emplace_back(field, names.value(Name(key)));
        map.keys.push_back(field);
    }
    if (map.keys.empty())
        failList("Nije zadan ključ za izmjene.");
    return map;
}

Command insertCommand(const UpdateMap& map, const cursors::RowChange& row) {
    Command command;
    QStringList columns;
    for (const auto& [field, column] : map.columns) {
        if (row.changed[field]) {
            columns << column;
            command.bound.push_back(sent(map, field, row.values[field]));
        }
    }
    if (columns.isEmpty()) {
        command.text = "INSERT INTO " + map.table + " DEFAULT VALUES";
    } else {
        const QStringList markers(columns.size(), "?");
        command.text =
            "INSERT INTO " + map.table + " (" + columns.join(", ") + ") VALUES (" + markers.join(", ") + ")";
    }
    return command;
}

std::optional<Command> updateCommand(const UpdateMap& map, const cursors::RowChange& row, bool force,
                                     UpdateTexts& texts) {
    Command command;
    std::vector<int> shape;
    Arguments checked;
    for (size_t i = 0; i < map.columns.size(); ++i) {
        const int field = map.columns[i].first;
        if (!row.changed[field] || row.values[field] == row.oldValues[field])
            continue;
        command.bound.push_back(sent(map, field, row.values[field]));
        const Value old = sent(map, field, row.oldValues[field]);
        shape.push_back(static_cast<int>(i) * 2 + (!force && old.isNull()));
        if (!force && !old.isNull())
            checked.push_back(old);
    }
    if (shape.empty())
        return std::nullopt;
    const std::vector<Value>& keyValues = row.oldValues.empty() ? row.values : row.oldValues;
    for (const int key : map.keys) {
        const Value value = sent(map, key, keyValues[key]);
        shape.push_back(value.isNull() ? -2 : -1);
        if (!value.isNull())
            command.bound.push_back(value);
    }
    command.bound.insert(command.bound.end(), checked.begin(), checked.end());
    QString& text = texts[shape];
    if (text.isEmpty()) {
        QStringList assignments;
        QStringList conditions;
        Arguments unused;
        for (const int part : shape) {
            if (part < 0)
                break;
            const auto& [field, column] = map.columns[static_cast<size_t>(part / 2)];
            assignments << column + " = ?";
            if (!force)
                matchValue(conditions, unused, column, sent(map, field, row.oldValues[field]));
        }
        QStringList keys;
        matchKey(map, row, keys, unused);
        text = "UPDATE " + map.table + " SET " + assignments.join(", ") + " WHERE " +
               (keys + conditions).join(" AND ");
    }
    command.text = text;
    return command;
}

Command deleteCommand(const UpdateMap& map, const cursors::RowChange& row) {
    Command command;
    QStringList keys;
    matchKey(map, row, keys, command.bound);
    command.text = "DELETE FROM " + map.table + " WHERE " + keys.join(" AND ");
    return command;
}

} // namespace kelo::remote
