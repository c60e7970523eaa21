/*
 * Walks an index through a copied leaf, which spares a search of the tree at each step. First,
 * last and the seeks all end in `seekBeyond`, which finds a place from a key and record number;
 * next and previous go through `step`, which searches again if the table's version has changed.
 * Both finish in `arrive`, which crosses to a sibling leaf, checks the order and applies the
 * range. A cursor without a leaf stands nowhere.
 */
#include "platform/tables/index_cursor.h"

#include "platform/tables/btree/tree.h"
#include "platform/tables/index_set.h"

namespace kelo::tables {
namespace {

// The greatest 32-bit number, so a backward search starts behind every record of a key.
constexpr quint32 afterAllRecords = 0xFFFF'FFFF;

// The values serve as arithmetic: they move the position and turn the sign of a comparison.
enum Direction { Backward = -1, Forward = 1 };

// Compares over the shorter length, so ABC and AB count as equal, and an empty bound equals
// everything.
int comparePrefix(QByteArrayView key, QByteArrayView prefix) {
    const qsizetype length = std::min(key.size(), prefix.size());
    return length == 0 ? 0 : std::memcmp(key.data(), prefix.data(), length);
}

} // namespace

/// A copy of one leaf and a position in it, good for as long as the table's version stays.
struct IndexCursor::State {
    Table& table;
    IndexSet& indexes;
    IndexPtr index;
    KeyRange range;
    std::optional<TreeNode> leaf;
    int position = 0;
    int keyLength = 0;
    int recordCount = 0;
    quint64 version = 0;

    Entry entry() const { return (*leaf)[position]; }
    QByteArrayView key() const { return {entry().key, keyLength}; }

    /// To the nearest entry beyond a key, which is filled up to its length, and a record number.
    bool seekBeyond(QByteArrayView from, char filler, quint32 record, Direction direction) {
        const ReadScope scope(table);
        Tree& tree = indexes.treeOf(*index);
        // A short key is filled up: AB followed by zero bytes sorts before the keys that begin
        // with AB, and by 0xFF bytes after them. The copy is also needed because `from` may point
        // into the leaf that is about to be reset.
        const QByteArray whole = from.toByteArray().leftJustified(tree.shape().length, filler, true);
        const Entry start{whole.constData(), record};
        leaf.reset();
        keyLength = tree.shape().length;
        recordCount = table.recordCount();
        version = table.version();
        leaf = tree.leafFor(start);
        // With entries 10, 20 and 30, a start at 20 finds position 1 and moves on to 30 or back to
        // 10. A start at 25 finds position 2, which is already right going forward, and going back
        // leads to 20.
        position = leaf->lowerBound(start);
        if (direction == Backward ||
            (position < leaf->size() && compareEntries(entry(), start, keyLength) == 0))
            position += direction;
        return arrive(start, direction);
    }

    /// Goes on into a sibling if the position has left the leaf.
    bool arrive(const Entry& from, Direction direction) {
        std::optional<TreeNode> passed; // holds the key of `from`
        Tree& tree = indexes.treeOf(*index);
        if (position < 0 || position >= leaf->size()) {
            passed = std::exchange(leaf, std::nullopt);
            leaf = direction == Forward ? tree.leafAfter(*passed) : tree.leafBefore(*passed);
            if (!leaf)
                return false;
            position = direction == Forward ? 0 : leaf->size() - 1;
        }
        // Entries that are out of order could lead in a circle.
        const Entry found = entry();
        // The entry found must lie strictly beyond `from` in the direction of travel, and its
        // record must exist.
        if (compareEntries(found, from, keyLength) * direction <= 0 || found.record < 1 ||
            found.record > static_cast<quint32>(recordCount)) {
            leaf.reset();
            failCorrupt(tree.shape().path);
        }
        // Leaving the range drops the leaf, so a further step returns false too.
        if (comparePrefix(key(), range.low) < 0 || comparePrefix(key(), range.high) > 0)
            leaf.reset();
        return leaf.has_value();
    }

    bool step(Direction direction) {
        if (!leaf)
            return false;
        const ReadScope scope(table);
        const Entry from = entry();
        // The copied leaf may be out of date, but its key and record number still tell where to go
        // on.
        if (table.version() != version)
            return seekBeyond(key(), 0, from.record, direction);
        position += direction;
        return arrive(from, direction);
    }
};

IndexCursor::IndexCursor(Table& table, IndexPtr index)
    : state_(std::make_unique<State>(State{table, *table.indexes_, std::move(index)})) {
    // Called for its error alone, so that an unusable index is refused at once.
    state_->index->key();
}

IndexCursor::~IndexCursor() = default;

std::optional<RecordNumber> IndexCursor::firstRecordOf(Table& table, const IndexPtr& index,
                                                       QByteArrayView key) {
    const ReadScope scope(table);
    index->key();
    Tree& tree = table.indexes_->treeOf(*index);
    // Filled with the tree's own padding, not a search filler, because the key must match as a
    // whole.
    const QByteArray whole = key.toByteArray().leftJustified(tree.shape().length, tree.shape().padding, true);
    const std::optional<quint32> record = tree.firstRecordOf(whole.constData());
    if (!record)
        return std::nullopt;
    return static_cast<RecordNumber>(*record);
}
IndexCursor::IndexCursor(IndexCursor&&) noexcept = default;
IndexCursor& IndexCursor::operator=(IndexCursor&&) noexcept = default;

void IndexCursor::setRange(KeyRange range) {
    state_->range = std::move(range);
    state_->leaf.reset();
}

bool IndexCursor::first() {
    // Records count from 1, so record 0 lies before the first entry of the lowest key.
    return state_->seekBeyond(state_->range.low, '\0', 0, Forward);
}

bool IndexCursor::last() {
    return state_->seekBeyond(state_->range.high, '\xFF', afterAllRecords, Backward);
}

bool IndexCursor::next() {
    return state_->step(Forward);
}

bool IndexCursor::previous() {
    return state_->step(Backward);
}

bool IndexCursor::seek(QByteArrayView prefix) {
    return seekAfter(prefix, 0);
}

bool IndexCursor::seekLast(QByteArrayView prefix) {
    // The cast gives -1, which turns back into the greatest number when `seekBeyond` takes it as a
    // quint32.
    return seekBefore(prefix, static_cast<RecordNumber>(afterAllRecords));
}

bool IndexCursor::seekAfter(QByteArrayView key, RecordNumber record) {
    const QByteArray& low = state_->range.low;
    const int order = comparePrefix(key, low);
    // With a low bound of AB, a search from A would land on AA, outside the range, and fail; it
    // starts at the bound instead.
    if (order < 0 || (order == 0 && key.size() < low.size()))
        return first();
    return state_->seekBeyond(key, '\0', record, Forward);
}

bool IndexCursor::seekBefore(QByteArrayView key, RecordNumber record) {
    const QByteArray& high = state_->range.high;
    const int order = comparePrefix(key, high);
    // Likewise, with a high bound of AB, a search back from A could land on AZ, beyond the range.
    if (order > 0 || (order == 0 && key.size() < high.size()))
        return last();
    return state_->seekBeyond(key, '\xFF', record, Backward);
}

bool IndexCursor::isValid() const {
    return state_->leaf.has_value();
}

RecordNumber IndexCursor::record() const {
    // 0 is no record's number, so it can stand for nowhere.
    return isValid() ? static_cast<RecordNumber>(state_->entry().record) : 0;
}

QByteArrayView IndexCursor::key() const {
    return isValid() ? state_->key() : QByteArrayView();
}

} // namespace kelo::tables
