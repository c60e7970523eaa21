#pragma once

#include "platform/tables/properties.h"
#include "platform/tables/table.h"

namespace kelo::tables {

/// The way from one file's folder to another file, as tables and containers hold it.
QString linkBetween(const QString& from, const QString& to);
QString followLink(const QString& from, const QString& link);

/// The rows of a container. Tables go by their names, and an unknown one is error 1.
/// Whatever changes it needs an open transaction.
class Catalogue {
public:
    static Fields fields();
    /// Error 2091 unless the table has the fields of a container.
    explicit Catalogue(Table& rows);
    /// Gives a new container its first rows and its index.
    void initialize();

    QStringList tableNames();
    QString pathOf(const QString& table);
    QString nameOfFile(const QString& path);
    QStringList fieldNames(const QString& table);
    /// The fields of the table's file, with their long names, defaults and captions.
    Fields described(const QString& table, Fields fields);
    QString primaryTag(const QString& table);

    void addTable(const QString& table, const QString& path, const Fields& fields);
    void removeTable(const QString& table);
    /// `sources` has each field's earlier position, or -1.
    void setFields(const QString& table, const Fields& fields, const std::vector<int>& sources);
    void addTag(const QString& table, const IndexDefinition& tag);
    void removeTag(const QString& table, const QString& tag);

private:
    struct Row {
        RecordNumber number;
        int id;
        int parent;
        QString type;
        QString name;
        quint32 properties;
    };

    void refresh();
    std::vector<Row> children(int parent, const char* type);
    Row tableRow(const QString& table);
    Properties propertiesOf(const Row& row);
    QString text(const Row& row, Properties::Id id);
    Value valueOf(const Properties& properties) const;
    int addRow(int parent, const char* type, const QString& name, const Properties& properties);
    void setPrimaryTag(const Row& table, const QString& tag);

    Table& table_;
    std::vector<Row> rows_; // those not deleted
    int nextId_ = 1;
    quint64 version_ = 0;
};

} // namespace kelo::tables
