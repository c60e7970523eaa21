#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

// What every fuzz target shares. A target reads one kind of outside bytes; a reader may refuse them with
// its error, and anything else (a crash, a sanitizer's report, an exception of another kind, a hang) is a
// finding.

namespace kelo::fuzz {

enum class Application { Core, Gui };

/// Makes, once a process, the application object, a session, and an empty folder that is the current one
/// and holds the drives and the user's data. Gui brings the off-screen platform, for readers that make fonts.
void setUp(Application application = Application::Core);

/// The bytes that libFuzzer hands over.
inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

/// Puts the bytes into a file of the folder, in place of what it held; its native path.
QString writeFile(const QString& name, const QByteArray& bytes);
QByteArray readFile(const QString& name);

/// Runs a reader. Its own error is the expected answer to bad bytes and ends the step quietly.
void read(const std::function<void()>& step);

/// When the variable KELO_FUZZ_SEEDS names a folder, a target leaves there the files that our own writers
/// made at its start, as seeds for its corpus.
void offerSeed(const QString& name, const QByteArray& bytes);

} // namespace kelo::fuzz
