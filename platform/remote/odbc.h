#pragma once

#include "platform/core/error.h"

#include <sql.h>
#include <sqlext.h>

#include <QStringList>

// The few places where this layer meets the ODBC API: handles that free themselves, and the way from a
// driver's diagnostics to a run-time error. Every text crosses the wire in code page 1250.

namespace kelo::errors {
constexpr int odbc = 1526; ///< a statement or connection that the driver refused
} // namespace kelo::errors

namespace kelo::remote {

/// An ODBC handle of one kind, freed when it goes.
class Handle {
public:
    Handle() = default;
    /// Allocates a handle of `type` under `parent`; error 1526 when the driver manager refuses.
    Handle(SQLSMALLINT type, SQLHANDLE parent);
    ~Handle() { reset(); }
    Handle(Handle&& other) noexcept;
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    SQLHANDLE get() const { return handle_; }
    SQLSMALLINT type() const { return type_; }
    void reset();

private:
    SQLSMALLINT type_ = 0;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

/// The driver's own messages about the last call on a handle, with their SQL states.
QStringList diagnosticsOf(const Handle& handle);

/// Error 1526 for a failed call, with the driver's messages. Texts listed in `secrets` (parameter values,
/// passwords) are blotted out of them, since users and logs read the message.
[[noreturn]] void fail(const Handle& handle, const QString& doing, const QStringList& secrets = {});

/// Lets a call that succeeded, with or without information, go on; any other return is `fail`.
inline void check(SQLRETURN returned, const Handle& handle, const QString& doing,
                  const QStringList& secrets = {}) {
    if (!SQL_SUCCEEDED(returned))
        fail(handle, doing, secrets);
}

/// A text for the ANSI calls, and back.
QByteArray toWire(QStringView text);
QString fromWire(QByteArrayView bytes);

} // namespace kelo::remote
