#pragma once

#include "platform/tables/table.h"

#include <QStringList>

namespace kelo::tables {

class Catalogue;

/// A database container: the catalogue that gives its tables their long names, defaults and captions.
/// Which databases are open and which is current is the work areas' matter. Names count in any case, and a
/// table that the container does not hold is error 1. Every change is all or nothing.
class Container : public std::enable_shared_from_this<Container> {
public:
    /// The extension defaults to dbc. A session has one object for a file.
    static ContainerPtr open(const QString& path);
    /// Error 7 when the file exists.
    static ContainerPtr create(const QString& path);
    ~Container();

    /// Native.
    const QString& path() const;
    /// The file's stem, in lower case.
    const QString& name() const;

    /// In lower case, in the container's order.
    QStringList tableNames();
    bool hasTable(const QString& name);
    /// The native path of the table's file.
    QString tablePath(const QString& name);
    /// The long names, without opening the table.
    QStringList fieldNames(const QString& table);
    TablePtr openTable(const QString& name, Access access = Access::Shared);

    /// The new table is open exclusively. Its file is `path`, by default its name in the container's folder.
    /// Error 7 when the container has a table of that name.
    TablePtr createTable(const QString& name, Fields fields, const QString& path = {});
    /// Takes in a free table, by default under its file's stem. `described` gives it back the long names,
    /// defaults and captions that it had in another container.
    void addTable(const QString& path, const QString& name = {}, const Fields& described = {});
    /// The table becomes a free one, with its cut field names.
    void removeTable(const QString& name);
    /// Removes the table and deletes its files.
    void dropTable(const QString& name);

private:
    friend class Table;
    explicit Container(TablePtr rows);
    Catalogue& catalogue() { return *catalogue_; }
    void requireFreeName(const QString& name);

    TablePtr rows_;
    std::unique_ptr<Catalogue> catalogue_;
};

} // namespace kelo::tables
