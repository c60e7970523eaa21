// Creating a `Table`, and changing its structure. A change is a transaction like any other: the new files are
// made in memory and then take the place of the old contents.

#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/tables/catalogue.h"
#include "platform/tables/container.h"
#include "platform/tables/index_header.h"
#include "platform/tables/index_set.h"
#include "platform/tables/record_converter.h"
#include "platform/tables/record_reader.h"
#include "platform/tables/storage/table_files.h"
#include "platform/tables/storage/workspace.h"
#include "platform/tables/table_header.h"
#include "platform/tables/transaction.h"

namespace kelo::tables {
namespace {

// Needed as a function of its own because an empty `keeps` means the opposite to `rebuild`: no
// record stays.
bool keepsAll(const char*) {
    return true;
}

/// The tags that outlive a change of fields, under the fields' new names.
std::vector<IndexDefinition> survivingTags(const std::vector<IndexDefinition>& tags,
                                           const RecordLayout& before, const RecordLayout& after,
                                           const std::vector<int>& sources) {
    QHash<Name, QString> renamed;
    QHash<Name, QString> dropped;
    for (int source = 0; source < before.fieldCount(); ++source) {
        const QString& name = before.field(source).name;
        // A source that is not found gives the length of the list, which equals the new field
        // count. With three old fields and sources {2, 0}, field 0 is now field 1, field 2 is now
        // field 0, and field 1 is dropped.
        const auto field = static_cast<int>(std::ranges::find(sources, source) - sources.begin());
        if (field == after.fieldCount())
            dropped.insert(name, "?");
        else if (after.field(field).name != name)
            renamed.insert(name, after.field(field).name);
    }
    // Dropped names are "renamed" merely to see whether the text changes, which shows that the
    // expression uses one of them.
    const auto usesDropped = [&](const QString& text) { return withFieldsRenamed(text, dropped) != text; };
    std::vector<IndexDefinition> survivors;
    for (IndexDefinition tag : tags) {
        // Tested before the renaming below, while the expressions still have the old names that
        // both maps are keyed by.
        if (usesDropped(tag.key) || usesDropped(tag.condition))
            continue;
        tag.key = withFieldsRenamed(tag.key, renamed);
        tag.condition = withFieldsRenamed(tag.condition, renamed);
        survivors.push_back(tag);
    }
    return survivors;
}

} // namespace

// The frame for the structure changes in this file. `change` alters the files, and afterwards the
// object is loaded again from what they now contain. For a table file it all happens in one
// transaction under the write lock.
void Table::restructure(const std::function<void()>& change) {
    const auto changeAndLoad = [&] {
        change();
        files_->noteUpheaval();
        // The table has just been removed, so there is no header to flag or load.
        if (files_->records.size() == 0)
            return;
        // The tag flag has to agree with the tag file before the table is loaded from them.
        noteTagsInHeader();
        load();
    };
    // A table in memory has no workspace to lock or roll back. A change to it must therefore do
    // what can fail before it touches the old contents, as `rebuild` does by replacing them last.
    if (files_->isInMemory())
        return changeAndLoad();
    Transaction transaction(files_->workspace());
    // A rollback restores the files but not the layout and indexes held by this object, hence the
    // reload. It is registered before the change, so a failure halfway is covered, and the
    // captured pointer keeps the table alive until then.
    files_->workspace()->onRollback([table = claimed()] { ifPossible([&] { table->load(); }); });
    lockForWriting();
    if (indexes_->tagDefinitions().empty())
        files_->tags.clear(); // a file that the header does not own up to is stale
    changeAndLoad();
    transaction.commit();
}

// Moves the contents out of `fresh`, which must not be used as a table afterwards. The layout and
// header size go along at once, because callers such as `relink` go on using them before the
// reload.
void Table::replaceWith(Table& fresh) {
    files_->records.replaceWith(std::move(fresh.files_->records));
    files_->memos.replaceWith(std::move(fresh.files_->memos));
    files_->tags.replaceWith(std::move(fresh.files_->tags));
    layout_ = fresh.layout_;
    headerSize_ = fresh.headerSize_;
}

TablePtr Table::createFile(const QString& nativePath, const Fields& fields, TableHeader header,
                           const std::function<void()>& describe) {
    // Everything that depends on the fields is built and checked first, so that bad fields fail
    // while an earlier file is still untouched.
    RecordLayout layout(fields, header.codePage(), header.format);
    checkStorable(layout);
    const TablePtr fresh = inMemory(std::move(layout), std::move(header));
    TablePtr table = findOpen(nativePath);
    // An object with contents means that this session has the table open. One without contents
    // belongs to a removed table and is used again.
    if (table && table->files_->records.size() > 0)
        failInUse(nativePath);
    if (!table) {
        const auto& workspace = Workspace::current();
        table.reset(new Table(std::make_unique<TableFiles>(workspace, nativePath, TableFiles::Opening::Any)));
        workspace->tables.insert(Workspace::keyOf(nativePath), table);
    }
    table = table->claimed();
    // `describe` runs inside the change, so that what it records is committed or rolled back
    // together with the files.
    table->restructure([&] {
        if (describe)
            describe();
        table->replaceWith(*fresh);
    });
    return table;
}

TablePtr Table::create(const QString& path, Fields fields, TableFormat format, int codePage) {
    TableHeader header{.format = format};
    header.setCodePage(codePage);
    // The conversion clears what the older format cannot express before any layout is made from
    // the fields.
    if (format == TableFormat::Older)
        std::ranges::transform(fields, fields.begin(), asOlderField);
    return createFile(nativePath(withDefaultExtension(path, "dbf")), withCutNames(std::move(fields)), header);
}

void Table::removeFiles() {
    // The files are emptied within the transaction, so a rollback can bring them back.
    // `restructure` does not reload a table without records, which is why the index set is reset
    // here.
    restructure([this] {
        files_->records.clear();
        files_->memos.clear();
        files_->tags.clear();
        indexes_->load(false, {});
    });
}

void Table::remove(const QString& path) {
    const TablePtr table = open(path);
    if (table->container())
        table->container()->dropTable(table->name());
    else
        table->removeFiles();
}

// Tags

IndexPtr Table::createTag(IndexDefinition definition) {
    definition.name = tagName(definition.name);
    // A primary tag is always a candidate as well, whatever the caller set.
    definition.candidate |= definition.primary;
    if (!isIdentifier(definition.name))
        throw Error(errors::badArgument, QString("\"%1\" ne može biti ime indeksa.").arg(definition.name));
    restructure([&] {
        indexes_->addTag(definition);
        if (container_)
            container_->catalogue().addTag(name_, definition);
    });
    // Looked up only now, after the reload that ends `restructure`.
    return findIndex(definition.name);
}

void Table::dropTag(const QString& name) {
    const IndexPtr tag = findIndex(name);
    // `findIndex` also finds stand-alone indexes. Those have a path and are no tags, so they count
    // as unknown here.
    if (!tag || !tag->path().isEmpty())
        throw Error(errors::unknownTag, QString("Indeks %1 ne postoji.").arg(name));
    restructure([&] {
        indexes_->dropTag(tag->name());
        if (container_)
            container_->catalogue().removeTag(name_, tag->name());
    });
}

void Table::reindex() {
    // Checked before anything is cleared, since a tag that cannot be used could not be built
    // again.
    indexes_->requireUsableTags();
    restructure([this] {
        if (!files_->isInMemory())
            files_->tags.clear(); // in memory nothing could put it back after a failure
        for (const IndexDefinition& tag : indexes_->tagDefinitions())
            indexes_->addTag(tag);
    });
}

// Records and fields

std::vector<AlteredField> Table::unalteredFields() const {
    std::vector<AlteredField> fields;
    // The size before each push is the field's own position, so every source points to itself.
    for (const Field& field : layout_.fields())
        fields.push_back({field, static_cast<int>(fields.size())});
    return fields;
}

/// `keeps` is empty when no record stays.
void Table::rebuild(const std::vector<AlteredField>& altered, TableHeader header,
                    const std::function<bool(const char*)>& keeps) {
    // All that follows works on a fresh table in memory while this one stays readable. Its files
    // are replaced only in the last step.
    indexes_->requireUsableTags();
    Fields fields;
    std::vector<int> sources;
    for (auto [field, source] : altered) {
        // The value in `layout_` can lag behind, because `setNextAutoIncrement` writes only to the
        // file. If the layout says 1 and the file 58, an untouched field goes on at 58, while one
        // set to 100 by the caller keeps 100.
        if (source >= 0 && layout_.field(source).autoIncrement &&
            field.nextValue == layout_.field(source).nextValue)
            field.nextValue = nextAutoIncrement(source);
        fields.push_back(header.format == TableFormat::Older ? asOlderField(field) : field);
        sources.push_back(source);
    }
    // Only a free table file is limited to short names; in memory and in a container the long ones
    // stay.
    const bool isFree = !files_->isInMemory() && !container_;
    RecordLayout layout(isFree ? withCutNames(fields) : fields, header.codePage(), header.format);
    if (!files_->isInMemory())
        checkStorable(layout);
    const TablePtr fresh = inMemory(std::move(layout), std::move(header));

    // Memos are carried over with the records that use them, so those without a kept record are
    // left behind.
    RecordConverter converter({*this, MemoFile(files_->memos)}, {*fresh, MemoFile(fresh->files_->memos)},
                              sources);
    RecordReader reader(*this);
    // With an empty `keeps` the count is 0 and it is never called. Kept records are numbered anew:
    // if record 2 of 5 goes, record 3 becomes 2.
    for (RecordNumber number = 1, count = keeps ? recordCount() : 0; number <= count; ++number) {
        if (const char* record = reader.at(number); keeps(record))
            converter.append(record);
    }

    const std::vector<IndexDefinition> tags = indexes_->tagDefinitions();
    // Needs both layouts, so it must come before `replaceWith` overwrites the old one.
    const std::vector<IndexDefinition> survivors = survivingTags(tags, layout_, fresh->layout_, sources);
    for (const IndexDefinition& tag : survivors)
        fresh->indexes_->addTag(tag);
    // The container must not go on listing tags that were lost with a dropped field.
    for (const IndexDefinition& tag : tags) {
        if (container_ && std::ranges::count(survivors, tag.name, &IndexDefinition::name) == 0)
            container_->catalogue().removeTag(name_, tag.name);
    }
    if (container_)
        container_->catalogue().setFields(name_, fresh->layout_.fields(), sources);
    replaceWith(*fresh);
}

void Table::pack() {
    restructure([this] { rebuild(unalteredFields(), header(), std::not_fn(RecordLayout::isDeleted)); });
}

void Table::zap() {
    // The empty function keeps no record; the counters still go on, because `rebuild` reads them
    // from the old file.
    restructure([this] { rebuild(unalteredFields(), header(), {}); });
}

void Table::alter(const std::vector<AlteredField>& fields) {
    restructure([&] {
        // The older format stays for as long as it can hold the fields.
        TableHeader altered = header();
        // Nullability needs its own test: a nullable character field keeps its type in
        // `asOlderField`, but would lose its nulls.
        const auto isNewer = [](const AlteredField& each) {
            return each.field.nullable || asOlderField(each.field).type != each.field.type;
        };
        if (std::ranges::any_of(fields, isNewer))
            altered.format = TableFormat::Native;
        rebuild(fields, altered, keepsAll);
    });
}

/// Moves the table into a container or, with an empty link, out of its own. The fields get the given names.
void Table::relink(const QString& containerLink, const Fields& fields) {
    // A file of the older format has no room for a link, so it is rebuilt as a native one first.
    if (layout_.format() == TableFormat::Older) {
        TableHeader native = header();
        native.format = TableFormat::Native;
        rebuild(unalteredFields(), native, keepsAll);
    }
    // Read again after a possible rebuild, because the place of the link is counted from the new
    // header size.
    TableHeader linked = header();
    linked.containerLink = containerLink;
    linked.writeContainerLink(files_->records);
    QHash<Name, QString> renamed;
    // `fields` must match the table's fields one to one and in order. Only names that differ go to
    // the indexes.
    for (int field = 0; field < layout_.fieldCount(); ++field) {
        if (!sameName(layout_.field(field).name, fields[field].name))
            renamed.insert(layout_.field(field).name, fields[field].name.toLower());
    }
    indexes_->renameFields(renamed);
}

} // namespace kelo::tables
