/*
 * Keeps one index in step with its table's records. `compile` must come first, since the tree
 * takes its key length from the expression; `build` then fills a new tree, or `attach` opens an
 * existing one. A write goes through `prepareChange`, which may refuse it, and then `applyChange`;
 * the two share the old and new key held in the object.
 */
#include "platform/tables/index.h"

#include "platform/tables/btree/sorted_keys.h"
#include "platform/tables/btree/tree.h"
#include "platform/tables/index_header.h"
#include "platform/tables/record_reader.h"

namespace kelo::tables {

Index::Index(IndexDefinition definition) : definition_(std::move(definition)) {}

Index::~Index() = default;

const KeyExpression& Index::key() const {
    if (!key_) {
        throw Error(
            errors::unusableIndex,
            QString("Indeks %1 ne može se koristiti: zatvoren je, ili mu izraz ili redoslijed znakova "
                    "nije podržan.")
                .arg(name()));
    }
    return *key_;
}

bool Index::admits(const RecordView& record) const {
    // Without a condition every record is admitted.
    return condition_.isNull() || holds(condition_.evaluate(record));
}

void Index::compile(const RecordLayout& layout, int keyLength) {
    condition_ =
        definition_.condition.isEmpty() ? RecordExpression() : RecordExpression(definition_.condition);
    key_.emplace(definition_.key, layout, keyLength);
}

bool Index::isSelfContained(const RecordLayout& layout) const {
    return RecordExpression(definition_.key).isSelfContained(layout) &&
           (definition_.condition.isEmpty() ||
            RecordExpression(definition_.condition).isSelfContained(layout));
}

void Index::attach(PagedFile& file, quint32 header) {
    tree_ = std::make_unique<Tree>(file, header, key().length(), key().padding());
}

void Index::build(Table& table, PagedFile& file) {
    const int count = table.recordCount();
    SortedKeys keys(key().length(), count);
    RecordReader reader(table);
    for (RecordNumber number = 1; number <= count; ++number) {
        // The condition is tested before `add`, so a record left out takes no slot. The key is
        // written straight into the slot.
        const RecordView record{table.layout(), reader.at(number), number, &table};
        if (admits(record))
            key_->keyOf(record, keys.add(number));
    }
    keys.sort();
    // Duplicates are dropped for candidate and UNIQUE indexes alike, but only a candidate fails
    // over them. This precedes any write to the file.
    if ((definition_.candidate || definition_.firstOfEqualKeys) && keys.dropDuplicates() &&
        definition_.candidate)
        failDuplicate();
    const IndexHeader header{definition_, key_->length(),
                             path_.isEmpty() ? IndexHeader::Kind::Tag : IndexHeader::Kind::StandAlone};
    attach(file, header.appendTo(file, table.layout().codePage()));
    tree_->build(keys.size(), [&](qsizetype position) { return keys[position]; });
}

// An empty key stands for no entry: there was no record before, or the condition leaves it out.
void Index::prepareChange(const RecordView* before, const RecordView& after) {
    const auto makeKey = [this](const RecordView* record, std::string& key) {
        key.resize(record && admits(*record) ? key_->length() : 0);
        if (!key.empty())
            key_->keyOf(*record, key.data());
    };
    makeKey(before, oldKey_);
    makeKey(&after, newKey_);
    // An unchanged key must not be looked up, for the record would meet its own entry and count as
    // a duplicate.
    if (newKey_.empty() || newKey_ == oldKey_ || !(definition_.candidate || definition_.firstOfEqualKeys) ||
        !tree_->containsKey(newKey_.data()))
        return;
    if (definition_.candidate)
        failDuplicate();
    // Under UNIQUE a further record with the key gets no entry, while `applyChange` still erases
    // its old one.
    newKey_.clear();
}

// Uses the keys left by the last `prepareChange`, so it must follow that call for the same record.
// Under UNIQUE a missing old entry is normal, as the record may have been left out, so there is no
// search by record number.
void Index::applyChange(RecordNumber record) {
    const auto number = static_cast<quint32>(record);
    if (oldKey_ == newKey_)
        return;
    // A key that depends on the settings, as DTOC's does, may have been stored under other ones.
    if (!oldKey_.empty() && !tree_->erase({oldKey_.data(), number}) && !definition_.firstOfEqualKeys)
        tree_->eraseRecord(number);
    if (!newKey_.empty())
        tree_->insert({newKey_.data(), number});
}

void Index::failDuplicate() const {
    throw Error(errors::duplicateKey, QString("Narušena je jedinstvenost indeksa %1.").arg(name()));
}

} // namespace kelo::tables
