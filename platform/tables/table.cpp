// Opening and reading a `Table`.

#include "platform/tables/table.h"

#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/tables/catalogue.h"
#include "platform/tables/container.h"
#include "platform/tables/index_set.h"
#include "platform/tables/memo_file.h"
#include "platform/tables/storage/table_files.h"
#include "platform/tables/storage/workspace.h"
#include "platform/tables/table_header.h"

#include <QFileInfo>

namespace kelo::tables {
namespace {

bool namesContainer(const QString& path) {
    return sameName(extensionOf(path), u"dbc");
}

/// Holds a table's exclusive use.
class Claim {
public:
    // If beginExclusiveUse throws, the destructor does not run, so the count of uses stays
    // balanced.
    Claim(TablePtr table, TableFiles& files) : table_(std::move(table)), files_(files) {
        files_.beginExclusiveUse();
    }
    // Runs before table_ is released, so files_, which the table owns, still exists.
    ~Claim() { files_.endExclusiveUse(); }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

private:
    TablePtr table_;
    TableFiles& files_;
};

} // namespace

// Scopes nest, and the last one to end releases the lock if it is still held. A method that
// combines several reads opens one around them so that they see the same committed state.
ReadScope::ReadScope(Table& table) : files_(*table.files_) {
    files_.beginReading();
}

ReadScope::~ReadScope() {
    files_.endReading();
}

Table::Table(std::unique_ptr<TableFiles> files)
    : files_(std::move(files)), indexes_(std::make_unique<IndexSet>(*this, *files_)) {}

Table::~Table() = default;

TablePtr Table::findOpen(const QString& nativePath) {
    // The map holds weak pointers, so a table that nobody uses any more gives null, as does one
    // whose file is gone.
    TablePtr table = Workspace::current()->tables.value(Workspace::keyOf(nativePath)).lock();
    return table && !table->files_->isGone() ? table : nullptr;
}

void Table::requireAbsent(const QString& nativePath) {
    ifPossible([&] { open(nativePath); }); // recovery may yet undo its creation, or its removal
    const TablePtr table = findOpen(nativePath);
    // An open table is judged by its size within the transaction, any other by the file on disk.
    // Missing and empty files both count as absent.
    if ((table ? table->files_->records.size() : QFileInfo(nativePath).size()) > 0)
        throw Error(errors::alreadyExists, QString("Datoteka %1 već postoji.").arg(nativePath));
}

TablePtr Table::open(const QString& path, Access access) {
    const QString native = nativePath(withDefaultExtension(path, "dbf"));
    TablePtr table = findOpen(native);
    if (!table) {
        const auto& workspace = Workspace::current();
        table.reset(
            new Table(std::make_unique<TableFiles>(workspace, native, TableFiles::Opening::Existing)));
        // Loaded before it is entered in the map, so a table that fails to load is not found there
        // later.
        table->load();
        workspace->tables.insert(Workspace::keyOf(native), table);
    } else if (table->files_->records.size() == 0) {
        failNotFound(native); // the open transaction has removed it
    }
    return access == Access::Exclusive ? table->claimed() : table;
}

TablePtr Table::inMemory(RecordLayout layout, TableHeader header) {
    TablePtr table(new Table(std::make_unique<TableFiles>()));
    header.write(table->files_->records, layout);
    if (layout.hasMemos())
        MemoFile(table->files_->memos).create();
    table->headerSize_ = header.size;
    // Moved last, since header.write and hasMemos still read it.
    table->layout_ = std::move(layout);
    return table;
}

TablePtr Table::inMemory(Fields fields) {
    return inMemory(RecordLayout(std::move(fields)), {});
}

TablePtr Table::claimed() {
    // The pointer leads to this table but owns the Claim, which in turn keeps the table alive.
    // This use ends when the last copy of the handle goes, and each call counts as a use of its
    // own.
    return {std::make_shared<Claim>(shared_from_this(), *files_), this};
}

TableHeader Table::header() {
    const ReadScope scope(*this);
    return files_->isInMemory() ? TableHeader{.hasTags = true} : TableHeader::read(files_->records);
}

void Table::load() {
    // One scope spans the header, the fields and the companions, so that they are read from the
    // same committed state.
    const ReadScope scope(*this);
    const TableHeader stored = header();
    ++structureVersion_;
    defaults_.clear();
    if (!files_->isInMemory()) {
        loadFields(stored);
        // Called for its check of the file's size against the count; the result is not needed.
        recordCount();
        checkCompanions(stored);
    }
    indexes_->load(stored.hasTags, container_ ? container_->catalogue().primaryTag(name_) : QString());
}

void Table::loadFields(const TableHeader& header) {
    ContainerPtr container;
    QString name = stemOf(path()).toLower();
    Fields fields = header.fields;
    if (!header.containerLink.isEmpty() && !namesContainer(path())) {
        if (!namesContainer(header.containerLink))
            failCorrupt(path());
        container = Container::open(followLink(path(), header.containerLink));
        name = container->catalogue().nameOfFile(path());
        fields = container->catalogue().described(name, std::move(fields));
    }
    // The members are set only after the steps above that can throw, so a failure there keeps the
    // earlier layout.
    layout_ = RecordLayout(std::move(fields), header.codePage(), header.format);
    headerSize_ = header.size;
    container_ = std::move(container);
    name_ = name;
}

void Table::checkCompanions(const TableHeader& header) {
    if (layout_.hasMemos() && !files_->memos.stored() && files_->memos.size() == 0)
        failNotFound(files_->memos.path());
    if (layout_.hasMemos())
        MemoFile(files_->memos).check();
    if (!header.hasTags || files_->tags.size() > 0)
        return;
    if (files_->tags.stored())
        failCorrupt(files_->tags.path());
    QSet<QString>& reported = files_->workspace()->lostIndexes;
    if (!reported.contains(path())) {
        // Noted before the throw, so the next load of this table in the same workspace passes this
        // check without the file.
        reported.insert(path());
        throw Error(errors::indexNotFound,
                    QString("Indeksna datoteka %1 ne postoji.").arg(files_->tags.path()));
    }
}

const QString& Table::path() const {
    return files_->records.path();
}

bool Table::isExclusive() const {
    return files_->isInMemory() || files_->isExclusive();
}

bool Table::isReadOnly() const {
    return files_->isReadOnly();
}

quint64 Table::version() {
    // Opening the scope may notice a commit by others and raise the version before it is returned.
    const ReadScope scope(*this);
    return files_->version();
}

qint64 Table::offsetOf(RecordNumber number) const {
    // Records count from 1: with a header of 296 bytes and records of 50, record 3 starts at 296 +
    // 2 * 50 = 396. The number is widened before the product, so that offsets in large files do
    // not overflow.
    return headerSize_ + (qint64{number} - 1) * layout_.recordSize();
}

int Table::recordCount() {
    const ReadScope scope(*this);
    const qint64 count = little<quint32>(files_->records.view(TableHeader::recordCountAt, 4));
    // With a header of 296 bytes, 10 records of 50 need 796. A longer file is accepted, a shorter
    // one is corrupt. The count must also stay below the int maximum, since it is returned as an
    // int.
    if (headerSize_ + count * layout_.recordSize() > files_->records.size() ||
        count >= std::numeric_limits<int>::max())
        failCorrupt(path());
    return static_cast<int>(count);
}

void Table::readRecords(RecordNumber first, int count, char* records) {
    const ReadScope scope(*this);
    // Avoids the sum of first and count, which could overflow. Of 10 records, first 9 with count 2
    // compares 8 > 8 and is read, while first 10 compares 9 > 8 and throws. A count of 0 passes
    // even at first 11.
    if (first < 1 || count < 0 || first - 1 > recordCount() - count)
        throw Error(errors::recordOutOfRange, QString("Zapis %1 ne postoji.").arg(first));
    files_->records.read(offsetOf(first), records, qint64{count} * layout_.recordSize());
}

QByteArray Table::record(RecordNumber number) {
    // Left uninitialised, since readRecords either fills it or throws.
    QByteArray bytes(layout_.recordSize(), Qt::Uninitialized);
    readRecords(number, 1, bytes.data());
    return bytes;
}

QByteArray Table::readMemo(quint32 block) {
    const ReadScope scope(*this);
    return MemoFile(files_->memos).read(block);
}

int Table::nextAutoIncrement(int field) {
    const ReadScope scope(*this);
    std::array<char, 4> bytes{};
    // Only reads the stored value; it is not advanced here, so a second call may return the same
    // number.
    files_->records.read(TableHeader::nextValueAt(field), bytes.data(), bytes.size());
    return little<qint32>(bytes.data());
}

const std::vector<IndexPtr>& Table::indexes() const {
    return indexes_->all();
}

IndexPtr Table::findIndex(const QString& name) const {
    return indexes_->find(name);
}

IndexPtr Table::createIndexFile(const QString& path, IndexDefinition definition) {
    const ReadScope scope(*this);
    return indexes_->createFile(nativePath(withDefaultExtension(path, "idx")), std::move(definition));
}

IndexPtr Table::openIndexFile(const QString& path) {
    const ReadScope scope(*this);
    return indexes_->openFile(nativePath(withDefaultExtension(path, "idx")));
}

void Table::closeIndexFile(const IndexPtr& index) {
    indexes_->closeFile(index);
}

} // namespace kelo::tables
