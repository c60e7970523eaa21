#pragma once

#include <stdexcept>

namespace sorvin {

/// Any failure of the client. The message is UTF-8, is meant for the caller and never holds the PIN.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A count or a position that does not fit the 16 bits of the caller's interface.
class OverflowError : public Error {
public:
    OverflowError() : Error("Overflow") {}
};

} // namespace sorvin
