#pragma once

#include "platform/core/error.h"

namespace kelo::errors {
constexpr int recordOutOfRange = 5;
constexpr int alreadyExists = 7;
constexpr int readOnly = 111;
constexpr int badKey = 112;        ///< an expression that cannot be an index key
constexpr int unusableIndex = 114; ///< its collation or expression cannot be evaluated
constexpr int fileTooLarge = 1190;
constexpr int nullRefused = 1581;
constexpr int noTransaction = 1592;
constexpr int unknownTag = 1683;
constexpr int badStructure = 1713; ///< a field's name, width or decimals
constexpr int duplicateKey = 1884;
constexpr int corruptFile = 2091;
} // namespace kelo::errors

namespace kelo::tables {

[[noreturn]] inline void failCorrupt(const QString& path) {
    throw Error(errors::corruptFile, QString("Datoteka %1 je oštećena.").arg(path));
}

[[noreturn]] inline void failInUse(const QString& path) {
    throw Error(errors::fileInUse, QString("Datoteka %1 je u upotrebi.").arg(path));
}

[[noreturn]] inline void failNotFound(const QString& path) {
    throw Error(errors::notFound, QString("Datoteka %1 ne postoji.").arg(path));
}

/// Runs a step whose failure loses nothing, because whoever opens the files next makes up for it.
void ifPossible(const auto& step) noexcept {
    try {
        step();
    } catch (const Error&) {
        return;
    }
}

} // namespace kelo::tables
