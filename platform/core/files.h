#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Whole files, by paths in either spelling. A failure is a run-time error that names the file.

namespace kelo {

bool fileExists(const QString& path);
bool folderExists(const QString& path);
QByteArray readFile(const QString& path);
/// All or nothing: an earlier file of that name stays whole until the new one is complete and on disk.
void writeFile(const QString& path, QByteArrayView bytes);
void appendToFile(const QString& path, QByteArrayView bytes);
/// Puts a file written under a temporary name in its place, once its last buffered bytes are written too:
/// Qt's own commit puts a file in place whose end the disk refused. False on failure, and nothing changed.
bool commitWhole(QSaveFile& file);
/// A file that is not there is no failure.
void removeFile(const QString& path);
/// With any missing folders above it.
void makeFolder(const QString& path);

} // namespace kelo
