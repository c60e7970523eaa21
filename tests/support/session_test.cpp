/*
 * Gives the tests readable failure output, a folder of their own and ways to run other programs.
 * The printers sit in the namespaces of their types, where GoogleTest finds them by
 * argument-dependent lookup. SessionTest declares its sandbox ahead of its session, so the folder
 * and the environment variables are set before the session is built.
 */
#include "tests/support/session_test.h"

#include "platform/core/array.h"
#include "platform/core/format.h"
#include "platform/core/paths.h"

#include <QCoreApplication>
#include <QProcess>

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A percent sign is escaped as well, so %0D in the output means the byte 0D, while those three
// characters as text show as %250D.
void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toPercentEncoding(" !\"#$&'()*+,/:;<=>?@[\\]^{|}").toStdString() << '"';
}

void PrintTo(QDate date, std::ostream* out) {
    *out << '{' << date.toString(Qt::ISODate).toStdString() << '}';
}

void kelo::PrintTo(const Decimal& number, std::ostream* out) {
    *out << number.toString().toStdString();
}

void kelo::PrintTo(const Value& value, std::ostream* out) {
    const Settings iso{.dateOrder = DateOrder::YearMonthDay, .dateMark = u'-', .century = true};
    const QString text = value.isNumber() ? value.number().toString() : displayText(value, iso);
    *out << value.typeLetter() << " \"" << text.toStdString() << '"';
}

namespace kelo::test {

Sandbox::Sandbox() : earlierFolder_(QDir::currentPath()) {
    QDir::setCurrent(folder_.path());
    qputenv("KELO_DRIVES", path("drives").toLocal8Bit());
    qputenv("XDG_DATA_HOME", path("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", path("config").toLocal8Bit());
}

Sandbox::~Sandbox() {
    // The body runs before the members are destroyed, so the process has left the folder when
    // QTemporaryDir removes it.
    QDir::setCurrent(earlierFolder_);
}

QString Sandbox::path(const QString& name) const {
    return name.isEmpty() ? folder_.path() : folder_.filePath(name);
}

Error errorOf(const std::function<void()>& step) {
    return attempt(step).value_or(Error(0, {}));
}

QString sourcePath(const QString& path) {
    // Every preset builds in a folder directly below the root, and the programs lie in its bin.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../../" + path);
}

QString runProgram(const QString& program, const QStringList& arguments) {
    constexpr int patience = 120'000;
    QProcess process;
    process.start(program, arguments);
    // A program that reads its standard input meets the end at once instead of waiting until the
    // patience runs out.
    process.closeWriteChannel();
    if (!process.waitForFinished(patience) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << process.errorString().toStdString() << '\n'
                      << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString runPython(const QString& code, const QStringList& arguments) {
    // UTF-8 mode fixes Python's output encoding whatever the locale, to match the decoding in
    // runProgram().
    return runProgram("/usr/bin/python3", QStringList{"-X", "utf8", "-c", code} + arguments);
}

QByteArray bytesReadByPython(const QString& path) {
    const QString hex =
        runPython("import sys; print(open(sys.argv[1], 'rb').read().hex())", {nativePath(path)});
    // Hex carries the bytes unharmed through the UTF-8 decoding in runProgram(); trimming drops
    // the newline that print adds.
    return QByteArray::fromHex(hex.trimmed().toLatin1());
}

} // namespace kelo::test
