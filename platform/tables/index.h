#pragma once

#include "platform/tables/key_expression.h"

namespace kelo::tables {

class PagedFile;
class Table;
class Tree;

struct IndexDefinition {
    QString name; ///< of a tag: kept in upper case and cut to 10 characters; of a stand-alone index: its stem
    QString key;
    QString condition;             ///< FOR; empty for none
    bool descending = false;       ///< how it is meant to be walked; the keys always lie in ascending order
    bool candidate = false;        ///< no two records, deleted or not, may have the same key
    bool firstOfEqualKeys = false; ///< UNIQUE: further records with a key are left out
    bool primary = false;          ///< a candidate that the container names as the table's primary key

    bool operator==(const IndexDefinition&) const = default;
};

/// A tag of a table's structural index, or a stand-alone index. Its table makes it and keeps it up to date;
/// an `IndexCursor` reads it.
class Index {
public:
    explicit Index(IndexDefinition definition);
    ~Index();

    const IndexDefinition& definition() const { return definition_; }
    const QString& name() const { return definition_.name; }
    /// The native path of a stand-alone index; empty for a tag.
    const QString& path() const { return path_; }

    /// False when we cannot evaluate its collation or expressions, and once it has been dropped or closed.
    bool isUsable() const { return key_ && tree_; }
    /// Whether it is usable and has an entry for every record, so that a query may rely on it.
    bool isComplete() const {
        return isUsable() && definition_.condition.isEmpty() && !definition_.firstOfEqualKeys;
    }
    /// Error 114 unless it is usable.
    const KeyExpression& key() const;
    /// Whether the record meets the FOR condition.
    bool admits(const RecordView& record) const;

private:
    friend class IndexSet;

    void compile(const RecordLayout& layout, int keyLength = 0);
    bool isSelfContained(const RecordLayout& layout) const;
    void attach(PagedFile& file, quint32 header);
    /// Adds its header and tree to the file, which stays as it was when the keys are refused.
    void build(Table& table, PagedFile& file);
    /// Works out and checks what a write does to it, for `applyChange`. `before` is null for a new record.
    void prepareChange(const RecordView* before, const RecordView& after);
    void applyChange(RecordNumber record);
    [[noreturn]] void failDuplicate() const;

    IndexDefinition definition_;
    QString path_;
    std::optional<KeyExpression> key_;
    RecordExpression condition_;
    std::unique_ptr<Tree> tree_;
    std::string oldKey_; // empty for none
    std::string newKey_;

    // Of a stand-alone index
    std::unique_ptr<PagedFile> file_;
    quint64 epoch_ = 0; // of the table's files when it was built; in any later one it has missed a change
};

using IndexPtr = std::shared_ptr<Index>;

/// Deletes a stand-alone index file unless a cursor of this process or of another has it open: the lock
/// that each such cursor holds on it keeps it. False when the file stays, for that or any other reason.
bool removeIndexFileUnlessOpen(const QString& nativePath);

} // namespace kelo::tables
