#pragma once

#include "platform/tables/container.h"
#include "platform/tables/index_cursor.h"
#include "platform/tables/transaction.h"
#include "tests/support/child_process.h"
#include "tests/support/session_test.h"

#include <gmock/gmock.h>

namespace kelo::tables {

using test::errorOf;
using testing::ElementsAre;

/// Each record as its values joined by "|", after a "*" when it is deleted.
QStringList rowsOf(Table& table);
/// The record numbers in the order of an index.
std::vector<int> orderOf(Table& table, const QString& index);
/// Fails the test unless every index has just the entries that the records call for, both ways.
void expectIndexesInStep(Table& table);

/// The files below a folder, by their relative paths.
using Files = std::map<QString, QByteArray>;
Files filesIn(const QString& folder);
/// Makes the folder hold just these files.
void putFiles(const QString& folder, const Files& files);
void patchFile(const QString& path, qint64 offset, const QByteArray& bytes);

/// Another workstation: a step in a process and a session of its own.
using Workstation = test::ChildProcess;

} // namespace kelo::tables
