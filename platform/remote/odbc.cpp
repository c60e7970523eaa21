#include "platform/remote/odbc.h"

#include "platform/core/code_page.h"

#include <QRegularExpression>

#include <algorithm>

namespace kelo::remote {

Handle::Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) {
        handle_ = SQL_NULL_HANDLE;
        throw Error(errors::odbc, "ODBC: nije moguće dobiti ručku od upravitelja pogonitelja.");
    }
}

Handle::Handle(Handle&& other) noexcept
    : type_(other.type_), handle_(std::exchange(other.handle_, SQLHANDLE(SQL_NULL_HANDLE))) {}

Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        reset();
        type_ = other.type_;
        handle_ = std::exchange(other.handle_, SQLHANDLE(SQL_NULL_HANDLE));
    }
    return *this;
}

void Handle::reset() {
    if (handle_ != SQL_NULL_HANDLE) {
        if (type_ == SQL_HANDLE_DBC)
            SQLDisconnect(handle_);
        // A driver may keep a described or failed statement's result until the statement is closed, and
        // lose it when the statement is freed without that.
        if (type_ == SQL_HANDLE_STMT)
            SQLFreeStmt(handle_, SQL_CLOSE);
        SQLFreeHandle(type_, handle_);
        handle_ = SQL_NULL_HANDLE;
    }
}

QStringList diagnosticsOf(const Handle& handle) {
    QStringList messages;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR text[2048] = {};
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRec(handle.type(), handle.get(), record, state, &native, text,
                                         sizeof text, &length)))
            break;
        const int used = std::min<int>(length, sizeof text - 1);
        messages << QString("[%1] %2").arg(fromWire(reinterpret_cast<const char*>(state)),
                                           fromWire({reinterpret_cast<const char*>(text), used}).trimmed());
    }
    return messages;
}

namespace {

// The ways a server may print a bound value back: as it went, with the quotes and back-slashes of a quoted
// text doubled, and a number without the zeros at the end of its fraction.
QStringList printedForms(const QString& value) {
    QStringList forms{value};
    forms << QString(value).replace('"', "\"\"") << QString(value).replace('\\', "\\\\");
    static const QRegularExpression fraction(R"(^-?\d+\.\d*?0+$)");
    if (fraction.match(value).hasMatch()) {
        QString shorter = value;
        while (shorter.endsWith('0'))
            shorter.chop(1);
        if (shorter.endsWith('.'))
            shorter.chop(1);
        forms << shorter;
    }
    forms.removeDuplicates();
    // The longest first, so that a form that holds another goes whole.
    std::ranges::sort(forms, [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return forms;
}

// PostgreSQL echoes a row's values in the DETAIL of its message (the key that is taken, the row that breaks
// a check); the rest of the message says what went wrong.
QString withoutValues(const QString& message, const QStringList& secrets) {
    QStringList lines = message.split('\n');
    lines.removeIf([](const QString& line) { return line.trimmed().startsWith(u"DETAIL:"); });
    QString kept = lines.join('\n');
    for (const QString& secret : secrets) {
        // A blank or a single letter would blot out ordinary words of the message.
        if (secret.trimmed().size() < 2)
            continue;
        for (const QString& form : printedForms(secret.trimmed()))
            kept.replace(form, "***");
    }
    return kept;
}

} // namespace

void fail(const Handle& handle, const QString& doing, const QStringList& secrets) {
    QStringList messages = diagnosticsOf(handle);
    if (messages.isEmpty())
        messages << "pogonitelj nije javio razlog";
    throw Error(errors::odbc, withoutValues(doing + ": " + messages.join("\n"), secrets));
}

QByteArray toWire(QStringView text) {
    return to1250(text);
}

QString fromWire(QByteArrayView bytes) {
    return from1250(bytes);
}

} // namespace kelo::remote
