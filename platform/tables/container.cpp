/*
 * Ties the catalogue's long names to the table files themselves. A name is first resolved to a
 * path by the catalogue, and the file is then opened from that path. Changes that touch both sides
 * run inside a transaction or the table's `restructure`, so that a file's link back to its
 * container and the catalogue's rows go together.
 */
#include "platform/tables/container.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/tables/catalogue.h"
#include "platform/tables/index_set.h"
#include "platform/tables/storage/workspace.h"
#include "platform/tables/table_header.h"
#include "platform/tables/transaction.h"

namespace kelo::tables {

// `rows_` is declared before `catalogue_` and so is set first; the catalogue is built on a
// reference to that table.
Container::Container(TablePtr rows)
    : rows_(std::move(rows)), catalogue_(std::make_unique<Catalogue>(*rows_)) {}

// Defined here because the unique_ptr needs the complete `Catalogue` to delete it.
Container::~Container() = default;

ContainerPtr Container::open(const QString& path) {
    TablePtr rows = Table::open(withDefaultExtension(path, "dbc"));
    // A reference into the session's map, so assigning to it below registers the container. The
    // weak pointer does not keep the container alive.
    std::weak_ptr<Container>& known = Workspace::current()->containers[Workspace::keyOf(rows->path())];
    ContainerPtr container = known.lock();
    // A known container serves only while it stands on the very table object just opened;
    // otherwise its catalogue would read through another one.
    if (!container || container->rows_ != rows) {
        container.reset(new Container(std::move(rows)));
        known = container;
    }
    return container;
}

ContainerPtr Container::create(const QString& path) {
    const QString native = nativePath(withDefaultExtension(path, "dbc"));
    if (!sameName(extensionOf(native), u"dbc"))
        throw Error(errors::badArgument, QString("Datoteka baze %1 mora imati nastavak dbc.").arg(native));
    Table::requireAbsent(native);
    Transaction transaction;
    Table::createFile(native, Catalogue::fields(), {.isContainer = true});
    // The file must exist before it can be opened as a container, and `initialize` writes rows,
    // which takes the transaction begun above.
    ContainerPtr container = open(native);
    container->catalogue_->initialize();
    transaction.commit();
    return container;
}

const QString& Container::path() const {
    return rows_->path();
}

const QString& Container::name() const {
    return rows_->name();
}

QStringList Container::tableNames() {
    return catalogue_->tableNames();
}

bool Container::hasTable(const QString& name) {
    return tableNames().contains(name.trimmed(), Qt::CaseInsensitive);
}

QString Container::tablePath(const QString& name) {
    return catalogue_->pathOf(name);
}

QStringList Container::fieldNames(const QString& table) {
    return catalogue_->fieldNames(table);
}

TablePtr Container::openTable(const QString& name, Access access) {
    return Table::open(tablePath(name), access);
}

/// Takes the catalogue for writing, so that the name stays free.
void Container::requireFreeName(const QString& name) {
    constexpr int longestName = 128;
    // A name of 128 UTF-16 units passes and one of 129 is refused. It must also fit the code page
    // of the catalogue's own file.
    if (name.isEmpty() || name.size() > longestName || !rows_->layout().codePage().canEncode(name))
        throw Error(errors::badArgument, QString("\"%1\" ne može biti ime tablice.").arg(name));
    rows_->lockForWriting();
    if (hasTable(name))
        throw Error(errors::alreadyExists, QString("Tablica %1 već postoji u bazi %2.").arg(name, path()));
}

TablePtr Container::createTable(const QString& name, Fields fields, const QString& path) {
    const QString file = path.isEmpty() ? folderOf(this->path()) + u'/' + fileNameOf(name.toLower()) : path;
    const QString native = nativePath(withDefaultExtension(file, "dbf"));
    Transaction transaction;
    // Both refusals come before the file is created.
    requireFreeName(name);
    Table::requireAbsent(native);
    TablePtr table = Table::createFile(native, fields, {.containerLink = linkBetween(native, this->path())},
                                       [&] { catalogue_->addTable(name, native, fields); });
    transaction.commit();
    return table;
}

void Container::addTable(const QString& path, const QString& name, const Fields& described) {
    const TablePtr table = Table::open(path);
    if (table->container()) {
        throw Error(
            errors::alreadyExists,
            QString("Tablica %1 već pripada bazi %2.").arg(table->path(), table->container()->path()));
    }
    // Without a description the table's own fields are entered, so its names stay as they are.
    const Fields fields = described.empty() ? table->layout().fields() : described;
    if (std::ssize(fields) != table->layout().fieldCount())
        throw Error(errors::badStructure, QString("Opis polja ne odgovara tablici %1.").arg(table->path()));
    const QString longName = name.isEmpty() ? table->name() : name;
    table->restructure([&] {
        // The name is settled before the table is relinked. The table's row then precedes its
        // tags, which are entered under its name.
        requireFreeName(longName);
        table->relink(linkBetween(table->path(), this->path()), fields);
        catalogue_->addTable(longName, table->path(), fields);
        for (const IndexDefinition& tag : table->indexes_->tagDefinitions())
            catalogue_->addTag(longName, tag);
    });
}

void Container::removeTable(const QString& name) {
    // With the file gone there is no link to clear, so only the catalogue's entry is removed.
    if (!fileExists(tablePath(name)))
        return dropTable(name);
    const TablePtr table = openTable(name);
    table->restructure([&] {
        // An empty link makes the table free, and the header's fields carry the cut names.
        table->relink({}, table->header().fields);
        catalogue_->removeTable(name);
    });
}

void Container::dropTable(const QString& name) {
    Transaction transaction;
    // The path comes from the catalogue, so the files go before the entry does. A file already
    // missing is no error.
    if (fileExists(tablePath(name)))
        openTable(name)->removeFiles();
    catalogue_->removeTable(name);
    transaction.commit();
}

} // namespace kelo::tables
