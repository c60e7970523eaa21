#pragma once

#include <QByteArrayView>

#include <optional>
#include <string_view>

namespace kelo::rich_text {

struct RtfToken {
    enum class Kind { End, Open, Close, Control, Byte, EscapedByte };

    Kind kind = Kind::End;
    /// Of a control: its word, or its one sign. It points into the input.
    std::string_view word;
    std::optional<int> parameter;
    uchar byte = 0;
};

/// Splits RTF into tokens. Every token but `End` takes at least one byte, whatever the input.
class RtfTokens {
public:
    explicit RtfTokens(QByteArrayView bytes) : rest_(bytes.data(), static_cast<size_t>(bytes.size())) {}
    RtfToken next();

private:
    RtfToken afterBackslash();
    RtfToken controlWord();
    RtfToken escapedByte();
    std::optional<int> parameter();
    std::string_view take(size_t count);

    std::string_view rest_;
};

} // namespace kelo::rich_text
