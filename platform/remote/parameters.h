#pragma once

#include "platform/core/value.h"
#include "platform/remote/odbc.h"

#include <deque>

// Values go to the server as bound parameters, never as part of the statement's text.

namespace kelo::remote {

/// The buffers of the parameters of one execution; they must outlive it.
class ParameterBuffers {
public:
    /// Binds `value` to the marker at `position` (from 1). Error 9 for an array or an object.
    void bind(const Handle& statement, int position, const Value& value);
    /// The texts of the values, so that no message shows them.
    const QStringList& secrets() const { return secrets_; }
    /// The SQL types of the values bound so far, in order; a statement is prepared for the types it gets.
    const QByteArray& types() const { return types_; }

private:
    struct Buffer {
        QByteArray bytes;
        SQLLEN indicator = 0;
    };
    std::deque<Buffer> buffers_; // a deque keeps the addresses that the driver holds
    QStringList secrets_;
    QByteArray types_;
};

/// The values of `?name` and `?object.property` parameters as the running routine sees them.
/// Error 12 for a name that no variable, field or property answers to.
Arguments parameterValues(const QStringList& names, const Arguments& bound);

} // namespace kelo::remote
