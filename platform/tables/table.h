#pragma once

#include "platform/tables/errors.h"
#include "platform/tables/index.h"

#include <functional>

namespace kelo::tables {

class Container;
class IndexSet;
class Table;
class TableFiles;
struct TableHeader;
using ContainerPtr = std::shared_ptr<Container>;
using TablePtr = std::shared_ptr<Table>;

enum class Access { Shared, Exclusive };

/// A field of an altered table, and where its values come from.
struct AlteredField {
    Field field;
    int source = -1; ///< its position before; -1 for a new field, which gets its default in every record
};

/// A table file with its memos and indexes, or the same in memory. It has no record pointer and hides
/// nothing: that is for cursors. A session has one object for a file, however often it opens it.
///
/// Every call sees the latest commit of any process. Every write is all or nothing; outside a transaction it
/// is one of its own. A lock that cannot be had within the setting `lockRetrySeconds` is error 1705.
class Table final : public MemoStore, public std::enable_shared_from_this<Table> {
public:
    /// The path may be in either spelling; the extension defaults to dbf. Exclusive access lasts as long as
    /// copies of the returned pointer do. Errors: 1 (missing), 1705 (in use), 2091 (corrupt), and 1707 when
    /// the structural index is missing; a second try then opens the table without it.
    static TablePtr open(const QString& path, Access access = Access::Shared);
    /// A free table, open exclusively, in place of any earlier one. Names are cut to 10 characters; for the
    /// older format the newer types become their nearest older ones. `Container` makes the other tables.
    static TablePtr create(const QString& path, Fields fields, TableFormat format = TableFormat::Native,
                           int codePage = 1250);
    /// A table without files, for results. It keeps long names and defaults, takes tags and stand-alone
    /// indexes like any other, and is no part of transactions.
    static TablePtr inMemory(Fields fields);
    /// Deletes a table with its memo and index files, and takes it out of its container.
    static void remove(const QString& path);

    ~Table() override;

    /// Native; empty in memory.
    const QString& path() const;
    /// The long name in its container, else the file's stem; in lower case.
    const QString& name() const { return name_; }
    /// Null for a free table.
    const ContainerPtr& container() const { return container_; }
    bool isExclusive() const;
    /// Whether the files can only be read. Writing is then error 111.
    bool isReadOnly() const;

    /// The reference holds for the table's life; what it says changes with `structureVersion`.
    const RecordLayout& layout() const { return layout_; }
    /// Changes with the fields, the set of indexes, and whenever records are renumbered.
    quint64 structureVersion() const { return structureVersion_; }
    /// Changes with every write, rollback and commit of another process: what was read before may be stale.
    quint64 version();

    // Reading. A number that is no record's is error 5.

    /// Deleted records included.
    int recordCount();
    QByteArray record(RecordNumber number);
    /// Copies `count` whole records. `RecordReader` is the convenient way to scan.
    void readRecords(RecordNumber first, int count, char* records);
    /// A field of a record that was read from this table.
    Value value(const char* record, int field) { return layout_.read(record, field, this); }
    QByteArray readMemo(quint32 block) override;

    // Writing. Beside the errors of `RecordLayout::write`: 1884 (duplicate in a candidate index) and 114 (the
    // table has an index that we cannot keep up to date).

    /// Fields that are not given get their default or their next auto-increment value. A value that is given
    /// for an auto-increment field is kept, and the counter moves past it.
    RecordNumber append(const FieldValues& values = {}, bool deleted = false);
    void update(RecordNumber number, const FieldValues& values, std::optional<bool> deleted = {});
    void setDeleted(RecordNumber number, bool deleted) { update(number, {}, deleted); }
    /// The same for a whole record, as it is: no defaults, no new auto-increment values. Its memos must be
    /// this table's, written with `layout().write(record, field, text, &table)`.
    RecordNumber appendRecord(const char* record);
    void updateRecord(RecordNumber number, const char* record);
    quint32 addMemo(QByteArrayView bytes) override;

    /// The values of the fields that have a default, for a new record that waits in a buffer.
    FieldValues defaultValues();
    /// Hands out a field's next auto-increment value ahead of the append. A rollback takes it back.
    int takeAutoIncrement(int field);
    int nextAutoIncrement(int field);

    /// Runs `step` so that what it writes is all or nothing. A table file leaves that to the transaction
    /// that `step` runs in; a table in memory, which takes no part in transactions, is put back as it was
    /// when `step` fails.
    void writeAllOrNothing(const std::function<void()>& step);

    /// Keeps other writers out until the open transaction ends. Call it before reading what a write will
    /// depend on. Error 1592 outside a transaction.
    void lockForWriting();

    // Indexes

    /// The tags in the order of their creation, then the open stand-alone indexes.
    const std::vector<IndexPtr>& indexes() const;
    /// Null when there is none.
    IndexPtr findIndex(const QString& name) const;
    /// Builds a stand-alone index (extension idx by default) in place of any earlier file. It is kept up to
    /// date until it is closed, and needs no exclusive use.
    IndexPtr createIndexFile(const QString& path, IndexDefinition definition);
    /// One that has missed a write is rebuilt.
    IndexPtr openIndexFile(const QString& path);
    void closeIndexFile(const IndexPtr& index);

    // Changes of structure. Each is all or nothing, the container's part included, and takes the table
    // exclusively for its own length: error 1705 when another session has it open. An index that outlives
    // the change keeps its `Index` object.

    /// In place of any tag of that name.
    IndexPtr createTag(IndexDefinition definition);
    void dropTag(const QString& name);
    void reindex();
    /// Removes the deleted records and the unused memos for good.
    void pack();
    /// Removes all records. Auto-increment goes on where it stood.
    void zap();
    /// Gives the table these fields, converting the values; a number that no longer fits is error 39.
    /// Indexes follow a renamed field and go with a dropped one. Auto-increment goes on where it stood,
    /// unless `nextValue` was changed.
    void alter(const std::vector<AlteredField>& fields);
    /// The fields as they are, to be edited for `alter`.
    std::vector<AlteredField> unalteredFields() const;

private:
    friend class Container;
    friend class IndexCursor;
    friend class ReadScope;

    explicit Table(std::unique_ptr<TableFiles> files);

    // Opening
    static TablePtr findOpen(const QString& nativePath);
    static void requireAbsent(const QString& nativePath);
    static TablePtr createFile(const QString& nativePath, const Fields& fields, TableHeader header,
                               const std::function<void()>& describe = {});
    static TablePtr inMemory(RecordLayout layout, TableHeader header);
    TablePtr claimed();
    TableHeader header();
    void load();
    void loadFields(const TableHeader& header);
    void checkCompanions(const TableHeader& header);

    // Writing
    qint64 offsetOf(RecordNumber number) const;
    void write(const auto& step);
    void store(RecordNumber number, const char* before, const char* after);
    void setNextAutoIncrement(int field, int value);
    void noteTagsInHeader();

    // Changing the structure
    void restructure(const std::function<void()>& change);
    void replaceWith(Table& fresh);
    void rebuild(const std::vector<AlteredField>& fields, TableHeader header,
                 const std::function<bool(const char* record)>& keeps);
    void relink(const QString& containerLink, const Fields& fields);
    void removeFiles();
    const Expression& defaultOf(int field);

    std::unique_ptr<TableFiles> files_;
    std::unique_ptr<IndexSet> indexes_;
    RecordLayout layout_;
    std::vector<Expression> defaults_; // by field; parsed on first use
    int headerSize_ = 0;
    QString name_;
    ContainerPtr container_;
    quint64 structureVersion_ = 0;
};

/// Makes the reads within it one look at the table: the lock is taken and the caches are checked once, and no
/// other process commits meanwhile. Put one round a statement or a scan, never round a wait for the user.
/// Scopes nest, and the session may write within one.
class [[nodiscard]] ReadScope {
public:
    explicit ReadScope(Table& table);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    TableFiles& files_;
};

} // namespace kelo::tables
