#include "platform/remote/odbc.h"

#include "platform/core/code_page.h"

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

void fail(const Handle& handle, const QString& doing, const QStringList& secrets) {
    QStringList messages = diagnosticsOf(handle);
    if (messages.isEmpty())
        messages << "pogonitelj nije javio razlog";
    QString message = doing + ": " + messages.join("\n");
    for (const QString& secret : secrets) {
        // A blank or a single letter would blot out ordinary words of the message.
        if (secret.trimmed().size() >= 2)
            message.replace(secret.trimmed(), "***");
    }
    throw Error(errors::odbc, message);
}

QByteArray toWire(QStringView text) {
    return to1250(text);
}

QString fromWire(QByteArrayView bytes) {
    return from1250(bytes);
}

} // namespace kelo::remote
