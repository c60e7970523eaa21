/*
 * Keeps a database's tables, fields and tags as rows that point to a parent by id. Readers go
 * through `refresh`, which caches the undeleted rows until the table's version changes, and
 * `children`, which picks from that cache; paths, captions and the like are read from a row's
 * property memo on demand. Writers lock, find their rows, and then update them, mark them deleted
 * or append new ones. The order of rows matters for fields, which are matched to the table's own
 * by position.
 */
#include "platform/tables/catalogue.h"

#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/tables/index_header.h"
#include "platform/tables/record_reader.h"
#include "platform/tables/storage/workspace.h"

#include <QDir>

namespace kelo::tables {
namespace {

// The positions of the first five columns of `fields`, so the two must keep the same order.
enum Column { ObjectId, ParentId, ObjectType, ObjectName, Property };

constexpr int databaseId = 1;
constexpr int databaseRows = 5;

} // namespace

QString linkBetween(const QString& from, const QString& to) {
    return QDir(folderOf(from)).relativeFilePath(to).replace(u'/', u'\\');
}

QString followLink(const QString& from, const QString& link) {
    // Links such as D:\x.dbf or \data\x.dbf stand as they are; tables\x.dbf is taken from the
    // folder of `from`.
    const bool isAbsolute = link.startsWith(u'\\') || link.indexOf(u':') == 1;
    return nativePath(isAbsolute ? link : folderOf(from) + u'/' + link);
}

Fields Catalogue::fields() {
    return {{.name = "objectid", .type = FieldType::Integer},
            {.name = "parentid", .type = FieldType::Integer},
            {.name = "objecttype", .width = 10},
            {.name = "objectname", .width = 128},
            {.name = "property", .type = FieldType::Memo, .binary = true},
            {.name = "code", .type = FieldType::Memo, .binary = true},
            {.name = "riinfo", .width = 6},
            {.name = "user", .type = FieldType::Memo}};
}

Catalogue::Catalogue(Table& rows) : table_(rows) {
    // The number and types of the columns must agree; names and widths are not compared.
    if (!std::ranges::equal(rows.layout().fields(), fields(), {}, &Field::type, &Field::type))
        failCorrupt(rows.path());
}

void Catalogue::initialize() {
    table_.createTag({.name = "objectname",
                      .key = "STR(parentid)+objecttype+LOWER(objectname)",
                      .condition = "!DELETED()"});
    table_.createTag({.name = "objecttype", .key = "STR(parentid)+objecttype", .condition = "!DELETED()"});
    // On an empty table the ids start at 1, so the first row gets the `databaseId` that tables
    // name as parent, and the five rows take 1 to 5.
    for (int row = 0; row < databaseRows; ++row)
        addRow(databaseId, "Database", "Database", {});
}

// Reading

void Catalogue::refresh() {
    const ReadScope scope(table_);
    if (version_ == table_.version())
        return;
    const RecordLayout& layout = table_.layout();
    const int count = table_.recordCount();
    RecordReader reader(table_);
    rows_.clear();
    // Starts from the number of records, deleted ones included, so 12 records with a highest id of
    // 9 make 13 the next id. The ids of deleted rows count below as well, which keeps them from
    // being given out again.
    int highestId = count;
    for (RecordNumber number = 1; number <= count; ++number) {
        const char* record = reader.at(number);
        const auto textOf = [&](Column column) {
            return layout.codePage().decode(layout.bytes(record, column).trimmed());
        };
        const int id = layout.number(record, ObjectId).toInt();
        highestId = std::max(highestId, id);
        if (!RecordLayout::isDeleted(record)) {
            rows_.push_back({number, id, layout.number(record, ParentId).toInt(), textOf(ObjectType),
                             textOf(ObjectName).toLower(), layout.memoBlock(record, Property)});
        }
    }
    // Leaves room to count upwards from here without overflowing an int.
    if (highestId > std::numeric_limits<int>::max() / 2)
        failCorrupt(table_.path());
    nextId_ = highestId + 1;
    // Set last, so that a reading that fails midway is done again next time.
    version_ = table_.version();
}

/// Of any type when `type` is null.
std::vector<Catalogue::Row> Catalogue::children(int parent, const char* type) {
    refresh();
    std::vector<Row> found;
    // The rows are copies, so callers can add or delete rows while they go through them, but a
    // copy does not follow later changes.
    std::ranges::copy_if(rows_, std::back_inserter(found), [&](const Row& row) {
        return row.parent == parent && (!type || row.type == QLatin1String(type));
    });
    return found;
}

Catalogue::Row Catalogue::tableRow(const QString& table) {
    for (const Row& row : children(databaseId, "Table")) {
        if (sameName(row.name, table))
            return row;
    }
    throw Error(errors::notFound, QString("Tablica %1 ne postoji u bazi %2.").arg(table, table_.path()));
}

Properties Catalogue::propertiesOf(const Row& row) {
    return row.properties == 0 ? Properties() : Properties(table_.readMemo(row.properties), table_.path());
}

QString Catalogue::text(const Row& row, Properties::Id id) {
    return propertiesOf(row).text(id, table_.layout().codePage());
}

QStringList Catalogue::tableNames() {
    QStringList names;
    for (const Row& row : children(databaseId, "Table"))
        names.append(row.name);
    return names;
}

QString Catalogue::pathOf(const QString& table) {
    const ReadScope scope(table_);
    const QString link = text(tableRow(table), Properties::Path);
    if (link.isEmpty())
        failCorrupt(table_.path());
    return followLink(table_.path(), link);
}

QString Catalogue::nameOfFile(const QString& path) {
    const ReadScope scope(table_);
    for (const Row& row : children(databaseId, "Table")) {
        const QString link = text(row, Properties::Path);
        // Bare file names are compared first, so the full paths are worked out only for rows that
        // could match.
        if (sameName(fileNameOf(link), fileNameOf(path)) &&
            Workspace::keyOf(followLink(table_.path(), link)) == Workspace::keyOf(path))
            return row.name;
    }
    throw Error(errors::notFound,
                QString("Tablica %1 ne postoji u svojoj bazi %2.").arg(path, table_.path()));
}

QStringList Catalogue::fieldNames(const QString& table) {
    const ReadScope scope(table_);
    QStringList names;
    for (const Row& row : children(tableRow(table).id, "Field"))
        names.append(row.name);
    return names;
}

Fields Catalogue::described(const QString& table, Fields fields) {
    const ReadScope scope(table_);
    const std::vector<Row> rows = children(tableRow(table).id, "Field");
    QSet<QString> names{QString("")};
    // Rows and fields pair up by position, only as far as both reach; a difference in number is
    // reported after the loop.
    for (size_t field = 0; field < std::min(rows.size(), fields.size()); ++field) {
        fields[field].name = rows[field].name;
        fields[field].defaultValue = text(rows[field], Properties::DefaultValue);
        fields[field].caption = text(rows[field], Properties::Caption);
        names.insert(rows[field].name.trimmed());
    }
    // The set began with one entry, so three fields with distinct names make 4, while a name used
    // twice leaves 3 and counts as corrupt.
    if (rows.size() != fields.size() || names.size() != std::ssize(fields) + 1) {
        throw Error(
            errors::corruptFile,
            QString("Polja tablice %1 ne slažu se s njezinim opisom u bazi %2.").arg(table, table_.path()));
    }
    return fields;
}

QString Catalogue::primaryTag(const QString& table) {
    const ReadScope scope(table_);
    return text(tableRow(table), Properties::PrimaryTag);
}

// Changing

Value Catalogue::valueOf(const Properties& properties) const {
    const RecordLayout& layout = table_.layout();
    return (layout.field(Property).binary ? CodePage::standard() : layout.codePage())
        .decode(properties.encode());
}

// The name is cached as given, while `refresh` lowers what it reads, so `addTable`, `setFields`
// and `addTag` pass it lowered.
int Catalogue::addRow(int parent, const char* type, const QString& name, const Properties& properties) {
    table_.lockForWriting();
    // Comes after the lock, so that the new id follows from rows read under it.
    refresh();
    const int id = nextId_;
    const RecordNumber number = table_.append({{ObjectId, id},
                                               {ParentId, parent},
                                               {ObjectType, type},
                                               {ObjectName, name},
                                               {Property, valueOf(properties)}});
    // Reading all rows again after each would make a large catalogue slow to build.
    rows_.push_back(
        {number, id, parent, type, name, table_.layout().memoBlock(table_.record(number), Property)});
    nextId_ = id + 1;
    version_ = table_.version();
    return id;
}

void Catalogue::addTable(const QString& table, const QString& path, const Fields& fields) {
    Properties properties;
    properties.setText(Properties::Path, linkBetween(table_.path(), path), table_.layout().codePage());
    addRow(databaseId, "Table", table.toLower(), properties.setByte(Properties::TableKind, 1));
    // The table's row must exist by now, since `setFields` looks it up by name. A source of -1
    // marks each field as new.
    setFields(table, fields, std::vector(fields.size(), -1));
}

void Catalogue::removeTable(const QString& table) {
    table_.lockForWriting();
    const Row row = tableRow(table);
    for (const Row& child : children(row.id, nullptr))
        table_.setDeleted(child.number, true);
    table_.setDeleted(row.number, true);
}

// `sources` has one element per field: its old position, or -1 for a new one. With three old rows
// and the sources 0, 1, -1, 2, two rows are kept, the third is deleted and two are appended, the
// last with the third's properties.
void Catalogue::setFields(const QString& table, const Fields& fields, const std::vector<int>& sources) {
    table_.lockForWriting();
    const CodePage& codePage = table_.layout().codePage();
    const int parent = tableRow(table).id;
    const std::vector<Row> rows = children(parent, "Field");
    // The rows must stay in field order, so all after the first that moves are written anew.
    size_t kept = 0;
    while (kept < sources.size() && std::cmp_equal(sources[kept], kept))
        ++kept;
    for (size_t position = kept; position < rows.size(); ++position)
        table_.setDeleted(rows[position].number, true);
    for (size_t position = 0; position < fields.size(); ++position) {
        const Field& field = fields[position];
        // `rows` was taken before the deleting, so a moved field still finds its old memo.
        // Properties other than the two set below carry over.
        Properties properties = sources[position] < 0 ? Properties() : propertiesOf(rows[sources[position]]);
        properties.setText(Properties::DefaultValue, field.defaultValue, codePage);
        properties.setText(Properties::Caption, field.caption, codePage);
        const QString name = field.name.trimmed().toLower();
        if (position < kept)
            table_.update(rows[position].number, {{ObjectName, name}, {Property, valueOf(properties)}});
        else
            addRow(parent, "Field", name, properties);
    }
}

void Catalogue::setPrimaryTag(const Row& table, const QString& tag) {
    const Properties properties =
        propertiesOf(table).setText(Properties::PrimaryTag, tag, table_.layout().codePage());
    table_.update(table.number, {{Property, valueOf(properties)}});
}

void Catalogue::addTag(const QString& table, const IndexDefinition& tag) {
    // Removing an old tag of that name also clears it as primary, which rewrites the table's
    // properties, so the row is looked up afterwards.
    removeTag(table, tag.name);
    const Row row = tableRow(table);
    addRow(row.id, "Index", tag.name.toLower(),
           Properties().setByte(Properties::IsCandidate, tag.candidate ? 1 : 0));
    if (tag.primary)
        setPrimaryTag(row, tag.name.toLower());
}

void Catalogue::removeTag(const QString& table, const QString& tag) {
    table_.lockForWriting();
    const Row row = tableRow(table);
    for (const Row& child : children(row.id, "Index")) {
        // `tag` has to be in the form that `tagName` returns, or nothing matches.
        if (tagName(child.name) == tag)
            table_.setDeleted(child.number, true);
    }
    // The table must not go on naming a primary tag that is gone.
    if (tagName(text(row, Properties::PrimaryTag)) == tag)
        setPrimaryTag(row, {});
}

} // namespace kelo::tables
