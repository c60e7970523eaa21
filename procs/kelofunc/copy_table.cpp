#include "procs/kelofunc/copy_table.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/tables/record_reader.h"
#include "platform/tables/table.h"
#include "platform/tables/transaction.h"
#include "platform/ui/wait.h"

#include <QScopeGuard>

namespace kelo {
namespace {

using namespace tables;

/// The expression of the first candidate index other than the surrogate key; empty when there is none.
QString matchKeyOf(const Table& table, const QString& surrogateKey) {
    for (const IndexPtr& index : table.indexes()) {
        const IndexDefinition& definition = index->definition();
        if (definition.candidate && !sameName(definition.key, surrogateKey))
            return definition.key;
    }
    return {};
}

/// The key without the padding that makes keys of one length, so that fields of other widths still match.
QByteArray keyOf(const KeyExpression& key, const RecordView& record) {
    QByteArray bytes(key.length(), Qt::Uninitialized);
    key.keyOf(record, bytes.data());
    while (!bytes.isEmpty() && bytes.back() == key.padding())
        bytes.chop(1);
    return bytes;
}

/// For each copied field of the source, its place in the target.
std::vector<std::pair<int, int>> copiedFields(const RecordLayout& source, const RecordLayout& target,
                                              const QString& surrogateKey) {
    std::vector<std::pair<int, int>> fields;
    for (int field = 0; field < source.fieldCount(); ++field) {
        const QString& name = source.field(field).name;
        const int place = target.find(Name(name));
        if (place >= 0 && !sameName(name, surrogateKey) && !sameName(name, u"rowguid"))
            fields.emplace_back(field, place);
    }
    return fields;
}

} // namespace

void CopyTable(const QString& table, const QString& oldFolder, const QString& newFolder, int mode) {
    showWait("Prijenos tablice : " + table + " iz " + oldFolder + " u " + newFolder);
    const auto clear = qScopeGuard(clearWait);
    const QString surrogateKey = upper(table + "ID");
    const TablePtr source = Table::open(oldFolder + table);
    const TablePtr target = Table::open(newFolder + table, Access::Exclusive);
    const QString match = mode == 2 ? QString() : matchKeyOf(*source, surrogateKey);
    if (mode != 2 && match.isEmpty())
        throw Error(errors::badArgument,
                    QString("Tablica %1 nema kandidat indeks po kojem bi se zapisi usporedili.").arg(table));
    const std::vector<std::pair<int, int>> fields =
        copiedFields(source->layout(), target->layout(), surrogateKey);

    // The emptying is part of the copy, so that the target never stays empty.
    Transaction transaction;
    if (mode == 2)
        target->zap();
    QHash<QByteArray, RecordNumber> present;
    std::optional<KeyExpression> sourceKey;
    {
        const ReadScope scope(*target);
        RecordReader rows(*target);
        std::optional<KeyExpression> targetKey;
        if (!match.isEmpty()) {
            sourceKey.emplace(match, source->layout());
            targetKey.emplace(match, target->layout());
        }
        for (RecordNumber row = 1; row <= target->recordCount(); ++row) {
            const char* record = rows.at(row);
            if (RecordLayout::isDeleted(record))
                continue;
            if (mode != 2)
                present.insert(keyOf(*targetKey, {target->layout(), record, row, target.get()}), row);
        }
    }
    const ReadScope scope(*source);
    RecordReader rows(*source);
    QByteArray record;
    const int count = source->recordCount();
    for (RecordNumber row = 1; row <= count; ++row) {
        record = QByteArray(rows.at(row), source->layout().recordSize());
        if (RecordLayout::isDeleted(record.constData()))
            continue;
        showWait("Prijenos tablice : " + table + " " + QString::number(row) + "/" + QString::number(count) +
                 " ...");
        FieldValues values;
        for (const auto& [from, to] : fields)
            values.push_back({to, source->value(record.constData(), from)});
        const QByteArray key =
            sourceKey ? keyOf(*sourceKey, {source->layout(), record.constData(), row, source.get()})
                      : QByteArray();
        const RecordNumber found = sourceKey ? present.value(key) : 0;
        if (found == 0) {
            const RecordNumber added = target->append(values);
            if (sourceKey)
                present.insert(key, added);
        } else if (mode == 1) {
            target->update(found, values);
        }
    }
    transaction.commit();
}

KELO_PROCEDURE(CopyTable);

} // namespace kelo
