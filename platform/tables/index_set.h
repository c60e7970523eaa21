#pragma once

#include "platform/tables/table.h"

namespace kelo::tables {

class Workspace;

/// A table's indexes: the tags of its structural index, and the stand-alone indexes that are open.
///
/// Tags lie in the table's files and share their transactions. A stand-alone index is this session's alone
/// and no part of any: it follows the session's own writes, and is rebuilt on its next use after anything
/// else. Its file bears the stamp of the table's state that it shows.
class IndexSet {
public:
    IndexSet(Table& table, TableFiles& files) : table_(table), files_(files) {}
    ~IndexSet();

    const std::vector<IndexPtr>& all() const { return indexes_; }
    IndexPtr find(const QString& name) const;
    /// Error 114 unless it is usable. The table must be in a `ReadScope`.
    Tree& treeOf(Index& index);

    /// Takes the tags from the file, and the table's fields as they now are.
    void load(bool hasTags, const QString& primaryTag);
    std::vector<IndexDefinition> tagDefinitions() const;
    /// Error 114 when a write would leave a tag stale.
    void requireUsableTags() const;
    // These change the file only; `load` follows.
    void addTag(const IndexDefinition& definition);
    void dropTag(const QString& name);
    void renameFields(const QHash<Name, QString>& newNames);

    IndexPtr createFile(const QString& path, IndexDefinition definition);
    IndexPtr openFile(const QString& path);
    void closeFile(const IndexPtr& index);

    /// The two steps of a write. All that can be refused is refused in the first, which changes nothing.
    void prepareChange(const RecordView* before, const RecordView& after);
    void applyChange(RecordNumber record);

private:
    Tree directory() const;
    /// The tags' names by the offsets of their headers.
    std::map<quint32, QString> readDirectory() const;
    void loadTag(Index& tag, quint32 offset, const QString& primaryTag);
    void eraseFromDirectory(const QString& name);
    bool isInStep(const Index& index) const;
    IndexPtr findFile(const QString& path) const;
    std::unique_ptr<PagedFile> lockFile(const QString& path, bool create) const;
    void rebuildFile(Index& index);
    void saveFile(Index& index);

    Table& table_;
    TableFiles& files_;
    std::shared_ptr<Workspace> workspace_; // for the stand-alone files, which a table in memory has too
    std::vector<IndexPtr> indexes_;
};

} // namespace kelo::tables
