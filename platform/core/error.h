#pragma once

#include <QString>

#include <exception>

namespace kelo {

/// Run-time error numbers. Scripts and the error handler tell errors apart by them, so they never change.
namespace errors {
constexpr int notFound = 1; ///< a file, procedure or form
constexpr int typeMismatch = 9;
constexpr int syntax = 10;
constexpr int badArgument = 11;
constexpr int unknownVariable = 12;
constexpr int unknownAlias = 13;
constexpr int badSubscript = 31;
constexpr int numericOverflow = 39;
constexpr int operandMismatch = 107;
constexpr int userDefined = 1098;
constexpr int badSeek = 1103;
constexpr int readFailed = 1104;
constexpr int writeFailed = 1105;
constexpr int nestingTooDeep = 1202;
constexpr int divisionByZero = 1307;
constexpr int fileInUse = 1705;
constexpr int indexNotFound = 1707;
constexpr int unknownClass = 1733;
constexpr int unknownProperty = 1734;
constexpr int readOnlyProperty = 1743;
constexpr int textTooLong = 1903;
constexpr int notAnObject = 1924;
constexpr int unknownMember = 1925;
constexpr int internal = 1999;
} // namespace errors

/// The one type of run-time error. Users read its message, so it is written in Croatian.
/// The place is filled in by the innermost routine and statement that the error passes on its way out.
class Error : public std::exception {
public:
    Error(int number, QString message);
    const char* what() const noexcept override;

    int number;
    QString message;
    QString routine;
    int line = 0;
    QString sourceText;

private:
    mutable QByteArray description_;
};

/// Unwinds to `main`, which ends the process with the status. No script can catch it.
struct Quit {
    int status = 0;
};

/// Abandons the running program, as `Quit` does, on the program's own request.
struct Cancel {};

} // namespace kelo
