#pragma once

#include "platform/expr/session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(QDate date, std::ostream* out);

namespace kelo {
void PrintTo(const Decimal& number, std::ostream* out);
void PrintTo(const Value& value, std::ostream* out);
} // namespace kelo

namespace kelo::test {

/// An empty folder that is the current folder and holds the drives and the user's data while it lives.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    /// The native path of a name inside it.
    QString path(const QString& name = {}) const;

private:
    QTemporaryDir folder_;
    QString earlierFolder_;
};

/// A fresh session in a sandbox. Tests that need more derive from it.
class SessionTest : public testing::Test {
protected:
    Sandbox sandbox;

private:
    Session session_;
};

/// The error that a step raises; its number is 0 when it raises none.
Error errorOf(const std::function<void()>& step);

/// A file of the source tree, by its path from the root.
QString sourcePath(const QString& path);

/// The output of a program, as UTF-8. A program that is missing or fails makes the test fail.
QString runProgram(const QString& program, const QStringList& arguments);
/// The output of a Python program, for the independent readers that Debian packages.
QString runPython(const QString& code, const QStringList& arguments = {});
/// The bytes of a file in either spelling, as Python reads them, for logs that must be right byte for byte.
QByteArray bytesReadByPython(const QString& path);

} // namespace kelo::test
