#include "platform/remote/prepared_statements.h"

namespace kelo::remote {
namespace {

// Enough for the insert, update and delete of several tables; each prepared one holds a statement on the
// server.
constexpr size_t capacity = 32;

} // namespace

PreparedStatements::Found PreparedStatements::take(const QByteArray& text) {
    const auto entry = entries_.find(text);
    if (entry == entries_.end())
        return {};
    Found found{std::move(entry->second.handle), std::move(entry->second.types), true};
    entries_.erase(entry);
    return found;
}

void PreparedStatements::keep(const QByteArray& text, Handle handle, QByteArray types) {
    if (entries_.size() >= capacity && !entries_.contains(text)) {
        auto oldest = entries_.begin();
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
            if (entry->second.lastUse < oldest->second.lastUse)
                oldest = entry;
        entries_.erase(oldest);
    }
    entries_.insert_or_assign(text, Entry{std::move(handle), std::move(types), ++uses_});
}

} // namespace kelo::remote
