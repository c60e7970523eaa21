/*
 * Drives a buffered cursor with random steps and repeats each one on plain containers. A step
 * changes both sides, or compares a seek or a whole walk with what the model predicts under the
 * current settings. Updates fold the buffered rows into the stored ones, sometimes followed by
 * reopening the table, and at the end the records are read straight from the table and compared.
 */
#include "tests/platform/cursors/cursor_support.h"

#include <random>

namespace kelo::cursors {
namespace {

/// A seeded run of appends, edits, deletions, updates, reverts, seeks and walks on a buffered cursor over a
/// table file, beside a plain model: the stored rows, the buffered edits over them and the appended rows.
class RandomCursor : public test::SessionTest {
protected:
    struct Row {
        QString code; // padded to the field's width
        int amount = 0;
        bool deleted = false;
        bool operator==(const Row&) const = default;
    };

    static constexpr int width = 4;

    RandomCursor() {
        tables::Table::create(
            "model", {{.name = "kod", .width = width}, {.name = "iznos", .type = tables::FieldType::Integer}})
            ->createTag({.name = "kod", .key = "kod"});
        reopen();
    }

    // Buffering and order are set on the cursor just opened and so must be set again each time.
    // Call this only when nothing is buffered, since the model's edits would otherwise outlive the
    // cursor that held them.
    void reopen() {
        WorkAreas::current().closeAll();
        cursor = WorkAreas::current().use("model");
        cursor->setBuffering(Buffering::Table);
        cursor->setOrder("kod");
    }

    // Gives 0 to limit - 1. The limit must be above zero.
    int below(int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); }

    // One to four letters out of three allow only 120 codes, so duplicates and shared beginnings
    // come up often.
    QString anyCode() {
        QString code;
        for (int length = below(width) + 1; length > 0; --length)
            code += QChar(u"abc"[below(3)]);
        return code;
    }

    /// The row as the cursor shows it: buffered, appended (numbers below 1) or stored.
    Row shown(int record) const {
        // Appended rows are numbered -1, -2 and so on, so -1 is appended[0]. Stored rows count
        // from 1.
        if (record < 0)
            return appended[-record - 1];
        return edited.contains(record) ? edited.at(record) : stored[record - 1];
    }

    bool isVisible(int record) const { return !settings().hideDeleted || !shown(record).deleted; }

    /// The table's rows in the order of the stored keys, then the appended ones.
    std::vector<int> walkOrder() const {
        std::vector<int> records(stored.size());
        std::iota(records.begin(), records.end(), 1);
        // Sorting uses the stored code, not the edited one: a buffered edit does not move its row
        // until the update. The stable sort leaves equal codes in record order.
        std::ranges::stable_sort(records, {}, [&](int record) { return stored[record - 1].code; });
        for (int each = 1; each <= static_cast<int>(appended.size()); ++each)
            records.push_back(-each);
        std::erase_if(records, [&](int record) { return !isVisible(record); });
        return records;
    }

    /// What SEEK finds, or with `nearSeek` lands on; 0 for past the last row.
    std::pair<bool, int> seekOf(QString key) const {
        // An exact search pads the key, so "ab" becomes "ab  " and no longer finds "abc ".
        if (settings().exact)
            key = key.leftJustified(width, u' ', true);
        // Only stored rows can be found; appended ones are passed over until an update stores
        // them.
        for (int record : walkOrder()) {
            if (record > 0 && stored[record - 1].code.startsWith(key))
                return {true, record};
        }
        for (int record : walkOrder()) {
            if (record > 0 && settings().nearSeek && stored[record - 1].code > key)
                return {false, record};
        }
        return {false, 0};
    }

    void step() {
        const int records = static_cast<int>(stored.size() + appended.size());
        const int choice = below(100);
        if (choice < 20) {
            const Row row{anyCode().leftJustified(width), below(1000)};
            cursor->append({{0, row.code}, {1, row.amount}});
            appended.push_back(row);
        } else if (choice < 45 && records > 0) {
            // Reached only with rows present, as below() cannot take zero; an empty model falls
            // through to the update. With 5 stored and 2 appended rows, a draw of 6 means record
            // -1 and 7 means -2.
            const int record = below(records) + 1;
            const int target = record <= static_cast<int>(stored.size())
                                   ? record
                                   : -(record - static_cast<int>(stored.size()));
            cursor->go(target);
            Row row = shown(target);
            // One time in three only the deletion mark flips, and replace() then writes the values
            // already there.
            if (below(3) == 0)
                row.deleted = !row.deleted;
            else
                row = {anyCode().leftJustified(width), below(1000), row.deleted};
            cursor->replace({{0, row.code}, {1, row.amount}});
            cursor->setDeleted(row.deleted);
            (target < 0 ? appended[-target - 1] : edited[target]) = row;
        } else if (choice < 52) {
            cursor->update(true, below(2) == 0);
            for (const auto& [record, row] : edited)
                stored[record - 1] = row;
            // A row both appended and deleted is never stored, whereas a stored row that is
            // deleted keeps its place and number.
            for (const Row& row : appended) {
                if (!row.deleted)
                    stored.push_back(row);
            }
            edited.clear();
            appended.clear();
            if (below(4) == 0)
                reopen();
        } else if (choice < 56) {
            cursor->revert(true);
            edited.clear();
            appended.clear();
        } else if (choice < 85) {
            settings().exact = below(2) == 0;
            settings().nearSeek = below(2) == 0;
            settings().hideDeleted = below(2) == 0;
            const QString key = anyCode();
            // The prediction reads the settings, so it must come after they are drawn.
            const auto [found, record] = seekOf(key);
            ASSERT_EQ(cursor->seek(key), found) << key.toStdString();
            ASSERT_EQ(cursor->isPastLast() ? 0 : cursor->recordNumber(), record) << key.toStdString();
            if (record != 0) {
                ASSERT_EQ(cursor->value(0), Value(shown(record).code));
                ASSERT_EQ(cursor->value(1), Value(shown(record).amount));
            }
        } else {
            settings().hideDeleted = below(2) == 0;
            cursor->goTop();
            ASSERT_EQ(walk(*cursor), walkOrder());
            // Hidden rows count too, so this is the full number even when the walk skipped some.
            ASSERT_EQ(cursor->recordCount(), records);
        }
    }

    static std::vector<int> walk(Cursor& cursor) {
        std::vector<int> visited;
        for (; !cursor.isPastLast(); cursor.skip())
            visited.push_back(cursor.recordNumber());
        return visited;
    }

    // The seed is fixed so that a failing run can be repeated.
    std::minstd_rand random{20261229};
    CursorPtr cursor;
    std::vector<Row> stored;
    std::map<int, Row> edited;
    std::vector<Row> appended;
};

TEST_F(RandomCursor, AgreesWithAPlainModel) {
    // A failed ASSERT leaves only step(), so the loop has to check for it before going on.
    for (int count = 0; count < 3000 && !HasFatalFailure(); ++count)
        step();
    cursor->update(true, true);
    for (const auto& [record, row] : edited)
        stored[record - 1] = row;
    for (const Row& row : appended) {
        if (!row.deleted)
            stored.push_back(row);
    }
    const tables::TablePtr table = cursor->table();
    ASSERT_EQ(table->recordCount(), static_cast<int>(stored.size()));
    // Reads the bytes without the cursor, so deleted rows are compared as well, along with their
    // mark.
    for (int record = 1; record <= table->recordCount(); ++record) {
        const QByteArray bytes = table->record(record);
        EXPECT_EQ((Row{table->value(bytes.constData(), 0).text(), table->value(bytes.constData(), 1).toInt(),
                       tables::RecordLayout::isDeleted(bytes.constData())}),
                  stored[record - 1]);
    }
}

} // namespace
} // namespace kelo::cursors
