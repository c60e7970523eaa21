/*
 * Turns the state of a table or a folder into plain values that a test can compare, and puts files
 * into a chosen state. rowsOf and expectIndexesInStep hold a ReadScope while they read. The
 * helpers that write files return at their first failed ASSERT, but the calling test runs on after
 * them.
 */
#include "tests/platform/tables/table_support.h"

#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/tables/record_reader.h"

#include <QDirIterator>

namespace kelo::tables {

QStringList rowsOf(Table& table) {
    const ReadScope scope(table);
    const Settings shown{.dateOrder = DateOrder::YearMonthDay, .dateMark = u'-', .century = true};
    RecordReader reader(table);
    QStringList rows;
    for (int number = 1; number <= table.recordCount(); ++number) {
        const char* record = reader.at(number);
        QStringList values;
        for (int field = 0; field < table.layout().fieldCount(); ++field) {
            const Value value = table.value(record, field);
            // A number is handled before the test for emptiness, so zero still shows, as in 0.00,
            // while a blank date gives an empty string.
            values.append(value.isNumber()  ? value.number().toString()
                          : value.isEmpty() ? ""
                                            : trimmedRight(displayText(value, shown)));
        }
        rows.append((RecordLayout::isDeleted(record) ? "*" : "") + values.join(u'|'));
    }
    return rows;
}

std::vector<int> orderOf(Table& table, const QString& index) {
    std::vector<int> numbers;
    IndexCursor cursor(table, table.findIndex(index));
    for (cursor.first(); cursor.isValid(); cursor.next())
        numbers.push_back(cursor.record());
    return numbers;
}

// Works out the entries from the records alone, then walks the index from both ends. Deleted
// records are not skipped, so an index must hold them too if it admits them.
void expectIndexesInStep(Table& table) {
    using Entries = std::vector<std::pair<std::string, int>>;
    const ReadScope scope(table);
    RecordReader reader(table);
    for (const IndexPtr& index : table.indexes()) {
        Entries expected;
        for (int number = 1; number <= table.recordCount(); ++number) {
            const RecordView record{table.layout(), reader.at(number), number, &table};
            if (index->admits(record)) {
                expected.emplace_back(std::string(index->key().length(), ' '), number);
                index->key().keyOf(record, expected.back().first.data());
            }
        }
        // Pairs sort by key bytes, then by record number, so records with equal keys are expected
        // in record order.
        std::ranges::sort(expected);
        Entries forward;
        Entries backward;
        IndexCursor cursor(table, index);
        for (cursor.first(); cursor.isValid(); cursor.next())
            forward.emplace_back(std::string(cursor.key().data(), cursor.key().size()), cursor.record());
        for (cursor.last(); cursor.isValid(); cursor.previous())
            backward.emplace_back(std::string(cursor.key().data(), cursor.key().size()), cursor.record());
        std::ranges::reverse(backward);
        EXPECT_TRUE(forward == expected && backward == expected) << qPrintable(index->name());
    }
}

Files filesIn(const QString& folder) {
    Files files;
    for (QDirIterator entries(QDir(folder).absolutePath(), QDir::Files, QDirIterator::Subdirectories);
         entries.hasNext();) {
        const QString path = entries.next();
        files[QDir(folder).relativeFilePath(path)] = readFile(path);
    }
    return files;
}

void putFiles(const QString& folder, const Files& files) {
    // The old content goes first, so files absent from the map do not survive.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : files) {
        QFile file(folder + u'/' + name);
        // A name may hold subfolders, which opening a file does not create.
        QDir().mkpath(folderOf(file.fileName()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
}

void patchFile(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile file(path);
    // Opened for reading too, because WriteOnly alone would truncate the file and lose the bytes
    // around the patch.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(offset) && file.write(bytes) == bytes.size());
}

} // namespace kelo::tables
