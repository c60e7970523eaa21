/*
 * Cuts RTF into braces, control words and bytes, one token for each call of next. The helpers look
 * ahead in rest_ and consume through take alone, so a token starts where the last one ended.
 */
#include "platform/ui/rich_text/rtf_tokens.h"

#include <algorithm>
#include <charconv>

namespace kelo::rich_text {
namespace {

using Kind = RtfToken::Kind;

constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view digits = "0123456789";

} // namespace

RtfToken RtfTokens::next() {
    // Bare line breaks mean nothing in RTF.
    take(rest_.find_first_not_of("\r\n"));
    if (rest_.empty())
        return {};
    switch (const char byte = take(1).front()) {
    case '{': return {Kind::Open};
    case '}': return {Kind::Close};
    case '\\': return afterBackslash();
    default: return {.kind = Kind::Byte, .byte = static_cast<uchar>(byte)};
    }
}

RtfToken RtfTokens::afterBackslash() {
    if (rest_.empty())
        return {};
    if (letters.find(rest_.front()) != std::string_view::npos)
        return controlWord();
    const std::string_view sign = take(1);
    if (sign == "'")
        return escapedByte();
    if (sign == "\\" || sign == "{" || sign == "}")
        return {.kind = Kind::Byte, .byte = static_cast<uchar>(sign.front())};
    // A backslash before a line break means the same as par.
    return {Kind::Control, sign == "\r" || sign == "\n" ? "par" : sign};
}

RtfToken RtfTokens::controlWord() {
    RtfToken token{Kind::Control, take(rest_.find_first_not_of(letters))};
    token.parameter = parameter();
    // One space ends the word and is part of it; a second one is text.
    if (rest_.starts_with(' '))
        take(1);
    // Raw bytes follow, which may look like braces. A negative count would become a huge size_t,
    // hence the 0.
    if (token.word == "bin")
        take(static_cast<size_t>(std::max(0, token.parameter.value_or(0))));
    return token;
}

RtfToken RtfTokens::escapedByte() {
    const std::string_view pair = rest_.substr(0, 2);
    uchar byte = '?';
    // Only the digits read are consumed: "e8" takes two, "4g" one, and "zz" none, which leaves the
    // question mark.
    take(static_cast<size_t>(std::from_chars(pair.data(), pair.data() + pair.size(), byte, 16).ptr -
                             pair.data()));
    return {.kind = Kind::EscapedByte, .byte = byte};
}

std::optional<int> RtfTokens::parameter() {
    const size_t sign = rest_.starts_with('-') ? 1 : 0;
    const std::string_view text = rest_.substr(0, rest_.find_first_not_of(digits, sign));
    // A minus without digits is text, not a parameter.
    if (text.size() == sign)
        return std::nullopt;
    int number = 0; // and stays so when the digits do not fit
    std::from_chars(text.data(), text.data() + text.size(), number);
    take(text.size());
    return number;
}

std::string_view RtfTokens::take(size_t count) {
    // substr cuts a count that is too large, npos included, to what is left.
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
}

} // namespace kelo::rich_text
