#include "sorvin/core/text.h"

#include "sorvin/core/error.h"
#include "sorvin/core/system.h"

#include <algorithm>
#include <array>
#include <boost/locale/encoding_utf.hpp>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace sorvin {
namespace {

struct CodePage {
    static constexpr std::int16_t noByte = -1;

    std::array<char16_t, 0x100> characterOf;
    std::array<std::int16_t, 0x10000> byteOf;
    /// True when the bytes below 0x80 stand for themselves, as in every code page that Windows uses as ANSI.
    bool keepsAscii = true;

    CodePage() {
        byteOf.fill(noByte);
        for (std::int16_t byte = 0; byte < 0x100; ++byte) {
            // A byte that the code page leaves out stands for the character of the same number.
            characterOf[byte] = system::ansiCharacter(static_cast<char>(byte)).value_or(byte);
            byteOf[characterOf[byte]] = byte;
            keepsAscii = keepsAscii && (byte >= 0x80 || characterOf[byte] == byte);
        }
    }
};

const CodePage& codePage() {
    static const CodePage page;
    return page;
}

Error characterWithoutByte(char16_t character, std::size_t index) {
    std::array<char, 8> code;
    std::snprintf(code.data(), code.size(), "U+%04X", character);
    return Error("The character " + std::string(code.data()) + " at position " + std::to_string(index + 1) +
                 " has no byte in the code page");
}

void lookUpBytes(TextView piece, std::size_t start, char* bytes) {
    const auto& byteOf = codePage().byteOf;
    for (std::size_t index = 0; index < piece.size(); ++index) {
        const std::int16_t byte = byteOf[piece[index]];
        if (byte == CodePage::noByte)
            throw characterWithoutByte(piece[index], start + index);
        bytes[index] = static_cast<char>(byte);
    }
}

constexpr std::size_t blockSize = 256;

// Both are false unless the whole block is ASCII, as most of a document is. A loop of fixed length without a
// branch is one that the compiler vectorises.

bool narrowAscii(const char16_t* block, char* bytes) {
    char16_t allBits = 0;
    for (std::size_t index = 0; index < blockSize; ++index) {
        allBits |= block[index];
        bytes[index] = static_cast<char>(block[index]);
    }
    return allBits < 0x80;
}

bool widenAscii(const char* block, char16_t* text) {
    // A copy of its own, which the writes cannot change, as far as the compiler knows.
    std::array<unsigned char, blockSize> bytes;
    std::memcpy(bytes.data(), block, blockSize);
    unsigned char allBits = 0;
    for (std::size_t index = 0; index < blockSize; ++index) {
        allBits |= bytes[index];
        text[index] = bytes[index];
    }
    return allBits < 0x80;
}

void lookUpCharacters(std::string_view piece, char16_t* text) {
    const auto& characterOf = codePage().characterOf;
    std::ranges::transform(piece, text, [&](unsigned char byte) { return characterOf[byte]; });
}

} // namespace

std::string toUtf8(TextView text) {
    namespace utf = boost::locale::utf;
    std::string bytes;
    bytes.reserve(text.size() * 3);
    for (auto next = text.begin(); next != text.end();) {
        const utf::code_point character = utf::utf_traits<char16_t>::decode(next, text.end());
        if (character == utf::illegal || character == utf::incomplete)
            throw Error("A text is not valid Unicode");
        utf::utf_traits<char>::encode(character, std::back_inserter(bytes));
    }
    return bytes;
}

Text fromUtf8(std::string_view bytes) {
    return boost::locale::conv::utf_to_utf<char16_t>(bytes.data(), bytes.data() + bytes.size());
}

void appendAsBytes(TextView text, std::string& bytes) {
    const bool keepsAscii = codePage().keepsAscii;
    const std::size_t end = bytes.size();
    bytes.resize(end + text.size());
    char* const written = bytes.data() + end;
    std::array<char, blockSize> block;
    for (std::size_t at = 0; at < text.size(); at += blockSize) {
        const TextView piece = text.substr(at, blockSize);
        // A copy of a fixed length is made in place, without a call.
        if (piece.size() == blockSize && keepsAscii && narrowAscii(piece.data(), block.data()))
            std::memcpy(written + at, block.data(), blockSize);
        else
            lookUpBytes(piece, at, written + at);
    }
}

void bytesToString(std::string_view bytes, char16_t* text) {
    const bool keepsAscii = codePage().keepsAscii;
    for (std::size_t start = 0; start < bytes.size(); start += blockSize) {
        const std::string_view piece = bytes.substr(start, blockSize);
        if (piece.size() < blockSize || !keepsAscii || !widenAscii(piece.data(), text + start))
            lookUpCharacters(piece, text + start);
    }
}

} // namespace sorvin
