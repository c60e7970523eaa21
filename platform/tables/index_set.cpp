/*
 * Keeps a table's tags and open stand-alone indexes in one list, which lookups and writes go
 * through. Tags are reached by a directory tree at offset 0 of files_.tags, whose entries lead
 * from a padded name to the offset of the tag's header. Adding, dropping or renaming changes that
 * file, and load then brings the list up to date. A write runs prepareChange and then applyChange
 * over the indexes that are in step; one that has fallen behind is passed over and rebuilt by
 * treeOf.
 */
#include "platform/tables/index_set.h"

#include "platform/core/text.h"
#include "platform/tables/btree/tree.h"
#include "platform/tables/index_header.h"
#include "platform/tables/storage/table_files.h"

namespace kelo::tables {
namespace {

// createFile and openFile set a path, while the indexes that load makes have none.
bool isTag(const IndexPtr& index) {
    return index->path().isEmpty();
}

// The last argument also cuts, so the result has exactly the ten bytes that a directory entry
// holds.
QByteArray directoryKey(const QString& name, const CodePage& codePage) {
    return codePage.encode(name).leftJustified(tagNameLength, ' ', true);
}

} // namespace

IndexSet::~IndexSet() {
    // Walks a copy, because closeFile erases from indexes_.
    for (const IndexPtr& index : std::vector(indexes_)) {
        if (!isTag(index))
            closeFile(index);
        // An IndexPtr held elsewhere can outlive the set, and its tree must not go on referring to
        // files_.tags.
        index->tree_.reset();
    }
}

// The first match wins. load puts tags before stand-alone indexes, so after it a tag hides a file
// index of the same name.
IndexPtr IndexSet::find(const QString& name) const {
    const auto found = std::ranges::find_if(indexes_, [&](const IndexPtr& index) {
        return sameName(index->name(), isTag(index) ? tagName(name) : name);
    });
    return found == indexes_.end() ? nullptr : *found;
}

bool IndexSet::isInStep(const Index& index) const {
    return !index.file_ || index.epoch_ == files_.epoch();
}

Tree& IndexSet::treeOf(Index& index) {
    // Called for its error alone: an index without a usable key must stop here, before a rebuild
    // or the use of tree_.
    index.key();
    if (!isInStep(index))
        rebuildFile(index);
    return *index.tree_;
}

// Tags

Tree IndexSet::directory() const {
    return {files_.tags, 0, tagNameLength, ' '};
}

std::map<quint32, QString> IndexSet::readDirectory() const {
    // Ordered by offset, so load lists the tags by the place of their headers, not by name.
    std::map<quint32, QString> names;
    if (files_.tags.size() == 0)
        return names;
    checkIndexFileSize(files_.tags);
    const CodePage& codePage = table_.layout().codePage();
    if (IndexHeader::read(files_.tags, 0, codePage).keyLength != tagNameLength)
        failCorrupt(files_.tags.path());
    directory().forEach([&](const Entry& entry) {
        names[entry.record] = codePage.decode(untilZero({entry.key, tagNameLength})).trimmed();
        return true;
    });
    return names;
}

void IndexSet::loadTag(Index& tag, quint32 offset, const QString& primaryTag) {
    const RecordLayout& layout = table_.layout();
    IndexHeader header = IndexHeader::read(files_.tags, offset, layout.codePage());
    header.definition.name = tag.name();
    header.definition.primary = tag.name() == tagName(primaryTag);
    // A primary tag counts as a candidate even when its stored options lack that bit.
    header.definition.candidate |= header.definition.primary;
    tag.definition_ = header.definition;
    try {
        // A tag that fails this test stays listed without a key, so that requireUsableTags can
        // refuse writes which would leave it stale.
        if (header.hasByteOrder && (files_.isInMemory() || tag.isSelfContained(layout))) {
            tag.compile(layout, header.keyLength);
            tag.attach(files_.tags, offset);
        }
    } catch (const Error&) {
        tag.key_.reset();
    }
}

void IndexSet::load(bool hasTags, const QString& primaryTag) {
    const std::vector<IndexPtr> earlier = indexes_;
    // Clearing the keys also marks what has not been loaded yet: a tag that loadTag made usable
    // has a key again, so a second entry with the same shortened name gets an Index of its own.
    for (const IndexPtr& index : earlier)
        index->key_.reset();
    std::vector<IndexPtr> loaded;
    for (const auto& [offset, stored] : hasTags ? readDirectory() : std::map<quint32, QString>()) {
        const QString name = tagName(stored);
        const auto same = std::ranges::find_if(earlier, [&](const IndexPtr& index) {
            return isTag(index) && index->name() == name && !index->key_;
        });
        // Reusing the earlier object keeps an IndexPtr held elsewhere tied to the tag of that
        // name.
        loaded.push_back(same != earlier.end() ? *same
                                               : std::make_shared<Index>(IndexDefinition{.name = name}));
        loadTag(*loaded.back(), offset, primaryTag);
    }
    std::ranges::remove_copy_if(earlier, std::back_inserter(loaded), isTag);
    indexes_ = std::move(loaded);
    for (const IndexPtr& index : earlier) {
        try {
            if (!isTag(index))
                index->compile(table_.layout());
        } catch (const Error&) {
            closeFile(index); // its fields are gone
        }
    }
}

std::vector<IndexDefinition> IndexSet::tagDefinitions() const {
    std::vector<IndexDefinition> definitions;
    for (const IndexPtr& index : indexes_) {
        if (isTag(index))
            definitions.push_back(index->definition());
    }
    return definitions;
}

void IndexSet::requireUsableTags() const {
    for (const IndexPtr& index : indexes_) {
        if (!index->isUsable()) {
            throw Error(
                errors::unusableIndex,
                QString("U tablicu %1 se ne može pisati: izraz ili redoslijed znakova njezina indeksa %2 "
                        "nije podržan.")
                    .arg(table_.path(), index->name()));
        }
    }
}

// The name must already have the form that tagName gives. readDirectory has finished its walk
// before the first entry is erased, so the tree does not change under it.
void IndexSet::eraseFromDirectory(const QString& name) {
    for (const auto& [offset, stored] : readDirectory()) {
        if (tagName(stored) == name)
            directory().eraseRecord(offset);
    }
}

void IndexSet::addTag(const IndexDefinition& definition) {
    const RecordLayout& layout = table_.layout();
    Index tag(definition);
    // Compiling first lets a bad expression fail before the file is touched.
    tag.compile(layout);
    if (!files_.isInMemory() && !tag.isSelfContained(layout)) {
        throw Error(errors::badKey,
                    QString("Indeks %1 smije koristiti samo polja svoje tablice i ugrađene funkcije.")
                        .arg(tag.name()));
    }
    // The directory's header must be the first thing in the file, as directory() and readDirectory
    // look for it at offset 0.
    if (files_.tags.size() == 0) {
        IndexHeader{.keyLength = tagNameLength, .kind = IndexHeader::Kind::Directory}.appendTo(
            files_.tags, layout.codePage());
        directory().build(0, {});
    }
    // Built before the old entry of that name is erased, so a failed build leaves that entry in
    // place.
    tag.build(table_, files_.tags);
    eraseFromDirectory(tag.name());
    directory().insert({directoryKey(tag.name(), layout.codePage()).constData(), tag.tree_->header()});
}

void IndexSet::dropTag(const QString& name) {
    eraseFromDirectory(name);
    // An empty file is what readDirectory and addTag take to mean that there are no tags.
    if (readDirectory().empty())
        files_.tags.clear();
}

// Only the texts in the headers change; the trees and their keys stay as they are.
void IndexSet::renameFields(const QHash<Name, QString>& newNames) {
    const CodePage& codePage = table_.layout().codePage();
    for (const auto& [offset, name] : readDirectory()) {
        IndexHeader header = IndexHeader::read(files_.tags, offset, codePage);
        header.definition.key = withFieldsRenamed(header.definition.key, newNames);
        header.definition.condition = withFieldsRenamed(header.definition.condition, newNames);
        header.writeExpressions(files_.tags, offset, codePage);
    }
}

// Writes

void IndexSet::prepareChange(const RecordView* before, const RecordView& after) {
    // applyChange makes the same test, so the epochs must not move between the two steps, or an
    // index could get one without the other.
    for (const IndexPtr& index : indexes_) {
        if (isInStep(*index))
            index->prepareChange(before, after);
    }
}

void IndexSet::applyChange(RecordNumber record) {
    for (const IndexPtr& index : indexes_) {
        if (isInStep(*index))
            index->applyChange(record);
    }
}

} // namespace kelo::tables
