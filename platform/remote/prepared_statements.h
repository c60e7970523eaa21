#pragma once

#include "platform/remote/odbc.h"

#include <QByteArray>

#include <unordered_map>

// A change command that comes again with the same text, as the update of each changed row does, is prepared
// on a handle of its own and kept, so that the server parses and plans it once and each run only binds new
// values. A text is prepared when it comes the second time: a command that runs once is sent at once, which
// costs the server no more than preparing it would.

namespace kelo::remote {

class PreparedStatements {
public:
    /// What a text found: its prepared handle, if it has one, and whether it ran as a change command before.
    struct Found {
        Handle handle;
        QByteArray types; ///< the parameter types that `handle` was prepared for
        bool seen = false;
    };

    /// Takes the text's entry out until `keep` gives it back, so that a run that fails leaves none behind.
    Found take(const QByteArray& text);
    /// Gives the entry of a text that ran as a change command back: its prepared handle, or an empty one
    /// when it ran unprepared. The entry used longest ago goes when there are too many.
    void keep(const QByteArray& text, Handle handle, QByteArray types);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        Handle handle;
        QByteArray types;
        quint64 lastUse = 0;
    };

    std::unordered_map<QByteArray, Entry> entries_;
    quint64 uses_ = 0;
};

} // namespace kelo::remote
