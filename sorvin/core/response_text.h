#pragma once

#include <string_view>

namespace sorvin {

/// Where the body of a response goes, piece by piece as it arrives.
class ResponseText {
public:
    virtual ~ResponseText() = default;

    /// The length that the server announces, so that room can be made at once. Only a hint.
    virtual void expect(std::size_t length) = 0;
    virtual void append(std::string_view bytes) = 0;
};

} // namespace sorvin
