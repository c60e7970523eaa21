/*
 * Holds the entries as raw bytes: four of total length, two more of header, the id, then the
 * value. The constructor cuts the memo at those lengths and encode joins the pieces again, so an
 * entry that nobody sets comes back byte for byte in its old place.
 */
#include "platform/tables/properties.h"

#include "platform/tables/errors.h"
#include "platform/tables/storage/bytes.h"

namespace kelo::tables {
namespace {

constexpr int idAt = 6;
constexpr int valueAt = 7;

uchar idOf(const QByteArray& entry) {
    return entry[idAt];
}

} // namespace

Properties::Properties(QByteArrayView bytes, const QString& path) {
    while (!bytes.isEmpty()) {
        // The length counts its own header, so it is at least 7. A rest too short for a header
        // gets 0 and fails below, and the loop moves on with each entry it accepts.
        const qsizetype length = bytes.size() < valueAt ? 0 : little<quint32>(bytes.data());
        if (length < valueAt || length > bytes.size())
            failCorrupt(path);
        entries_.push_back(bytes.first(length).toByteArray());
        bytes = bytes.sliced(length);
    }
}

QByteArray Properties::encode() const {
    QByteArray bytes;
    for (const QByteArray& entry : entries_)
        bytes += entry;
    return bytes;
}

QString Properties::text(Id id, const CodePage& codePage) const {
    // If an id occurs more than once, the first entry counts, and set replaces that same one.
    const auto entry = std::ranges::find(entries_, id, idOf);
    return entry == entries_.end() ? QString()
                                   : codePage.decode(untilZero(QByteArrayView(*entry).sliced(valueAt)));
}

Properties& Properties::setText(Id id, const QString& text, const CodePage& codePage) {
    if (text.isEmpty())
        std::erase_if(entries_, [id](const QByteArray& entry) { return idOf(entry) == id; });
    else
        set(id, codePage.encode(text).append('\0'));
    return *this;
}

Properties& Properties::setByte(Id id, char byte) {
    set(id, QByteArray(1, byte));
    return *this;
}

void Properties::set(Id id, const QByteArray& value) {
    // The header is filled in once the value is there, because the length covers both: "Ab" with
    // its closing zero gives 7 + 3 = 10.
    QByteArray entry = QByteArray(valueAt, '\0').append(value);
    putLittle<quint32>(entry.data(), entry.size());
    putLittle<quint16>(entry.data() + 4, 1);
    entry[idAt] = static_cast<char>(id);
    if (const auto earlier = std::ranges::find(entries_, id, idOf); earlier != entries_.end())
        *earlier = entry;
    else
        entries_.push_back(entry);
}

} // namespace kelo::tables
