#pragma once

#include "sorvin/core/text.h"

namespace sorvin {

/// What follows a request's head. The caller's document stays the caller's text until it is sent, one byte
/// for each character, so that a large one is never held twice.
struct RequestBody {
    std::string opening;
    /// Its characters must all have bytes; see `appendAsBytes`.
    TextView document;
    std::string closing;

    std::size_t length() const { return opening.size() + document.size() + closing.size(); }
};

} // namespace sorvin
