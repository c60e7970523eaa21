#pragma once

#include <string>
#include <string_view>

namespace sorvin {

using Text = std::u16string;
using TextView = std::u16string_view;

/// Fails on half a surrogate pair. Allocates once, so that wiping the result leaves no copy behind.
std::string toUtf8(TextView text);

/// For messages: whatever is not UTF-8 is skipped.
Text fromUtf8(std::string_view bytes);

// Documents and responses are bytes that callers keep in a text, one character for each. The mapping is the
// ANSI code page on Windows and code page 1250 elsewhere, and all 256 bytes survive it in both directions.

/// Appends one byte per character. Fails on a character that has no byte, and names its position; what
/// `bytes` then holds is of no use.
void appendAsBytes(TextView text, std::string& bytes);

/// Writes one character per byte into `text`, which has room for them all.
void bytesToString(std::string_view bytes, char16_t* text);

} // namespace sorvin
