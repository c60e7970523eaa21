#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace kelo {

/// A one-byte character set. All 256 bytes survive the way to text and back.
class CodePage {
public:
    /// 1250: the suite's own, in files, index keys, logs and on server connections.
    static const CodePage& standard();
    /// 1250, 1252, 852 or 437; null for any other.
    static const CodePage* find(int number);

    explicit CodePage(const char16_t* upperHalf);

    QChar character(uchar byte) const { return characters_[byte]; }
    /// -1 when the code page has no such character.
    int byte(QChar character) const {
        const char16_t code = character.unicode();
        return code < 128 ? code : code < bytes_.size() && bytes_[code] != 0 ? bytes_[code] : -1;
    }

    QString decode(QByteArrayView bytes) const;
    /// A character that has no byte becomes "?".
    QByteArray encode(QStringView text) const;
    /// Writes `text.size()` bytes.
    void encodeInto(QStringView text, char* bytes) const;
    bool canEncode(QStringView text) const;

private:
    std::array<char16_t, 256> characters_{};
    std::array<uchar, 0x2600> bytes_{}; // reaches the last box-drawing character
};

inline QByteArray to1250(QStringView text) {
    return CodePage::standard().encode(text);
}

inline QString from1250(QByteArrayView bytes) {
    return CodePage::standard().decode(bytes);
}

/// The text of a file: UTF-8 when the bytes are valid UTF-8, else code page 1250.
QString decodeText(QByteArrayView bytes);

} // namespace kelo
