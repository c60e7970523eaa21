/*
 * Translates between one-byte character sets and text through two tables per code page, one from
 * byte to character and its inverse. The constructor fills both from the 128 characters of the
 * upper half; decoding, encoding and the test for encodability only read them. Text of unknown
 * encoding is tried as UTF-8 before code page 1250.
 */
#include "platform/core/code_page.h"

#include <QStringDecoder>

#include <algorithm>

namespace kelo {
namespace {

// The characters of bytes 128 to 255. A byte that has none stands for the control character of its number.
// clang-format off
constexpr const char16_t* upperHalf1250 =
    u"€\x81‚\x83„…†‡\x88‰Š‹ŚŤŽŹ"
    u"\x90‘’“”•–—\x98™š›śťžź"
    u"\u00a0ˇ˘Ł¤Ą¦§¨©Ş«¬\u00ad®Ż"
    u"°±˛ł´µ¶·¸ąş»Ľ˝ľż"
    u"ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎ"
    u"ĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢß"
    u"ŕáâăäĺćçčéęëěíîď"
    u"đńňóôőö÷řůúűüýţ˙";

constexpr const char16_t* upperHalf1252 =
    u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8dŽ\x8f"
    u"\x90‘’“”•–—˜™š›œ\x9džŸ"
    u"\u00a0¡¢£¤¥¦§¨©ª«¬\u00ad®¯"
    u"°±²³´µ¶·¸¹º»¼½¾¿"
    u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ"
    u"ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
    u"àáâãäåæçèéêëìíîï"
    u"ðñòóôõö÷øùúûüýþÿ";

constexpr const char16_t* upperHalf852 =
    u"ÇüéâäůćçłëŐőîŹÄĆ"
    u"ÉĹĺôöĽľŚśÖÜŤťŁ×č"
    u"áíóúĄąŽžĘę¬źČş«»"
    u"░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐"
    u"└┴┬├─┼Ăă╚╔╩╦╠═╬¤"
    u"đĐĎËďŇÍÎě┘┌█▄ŢŮ▀"
    u"ÓßÔŃńňŠšŔÚŕŰýÝţ´"
    u"\u00ad˝˛ˇ˘§÷¸°¨˙űŘř■\u00a0";

constexpr const char16_t* upperHalf437 =
    u"ÇüéâäàåçêëèïîìÄÅ"
    u"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    u"áíóúñÑªº¿⌐¬½¼¡«»"
    u"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    u"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩"
    u"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";
// clang-format on

} // namespace

const CodePage& CodePage::standard() {
    static const CodePage page(upperHalf1250);
    return page;
}

const CodePage* CodePage::find(int number) {
    // Built at the first call and kept until the program ends, so the returned pointers stay
    // valid.
    static const CodePage western(upperHalf1252);
    static const CodePage dosCentral(upperHalf852);
    static const CodePage dos(upperHalf437);
    switch (number) {
    case 1250: return &standard();
    case 1252: return &western;
    case 852: return &dosCentral;
    case 437: return &dos;
    default: return nullptr;
    }
}

CodePage::CodePage(const char16_t* upperHalf) {
    for (int byte = 0; byte < 256; ++byte) {
        characters_[byte] = byte < 128 ? static_cast<char16_t>(byte) : upperHalf[byte - 128];
        // Byte 128 of code page 1250 is € (U+20AC), so `bytes_[0x20AC]` becomes 128. `at` throws
        // for a character beyond the table, so a new code page must not contain one.
        bytes_.at(characters_[byte]) = static_cast<uchar>(byte);
    }
}

QString CodePage::decode(QByteArrayView bytes) const {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* next = text.data();
    for (const char byte : bytes)
        *next++ = character(static_cast<uchar>(byte));
    return text;
}

QByteArray CodePage::encode(QStringView text) const {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    encodeInto(text, bytes.data());
    return bytes;
}

void CodePage::encodeInto(QStringView text, char* bytes) const {
    for (const QChar character : text) {
        const int code = byte(character);
        *bytes++ = code < 0 ? '?' : static_cast<char>(code);
    }
}

bool CodePage::canEncode(QStringView text) const {
    return std::all_of(text.begin(), text.end(), [this](QChar character) { return byte(character) >= 0; });
}

QString decodeText(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works while `text` is built, so `hasError` is asked only afterwards. A lone byte
    // 0x8A is not valid UTF-8 and is read as Š instead.
    const QString text = utf8(bytes);
    return utf8.hasError() ? from1250(bytes) : text;
}

} // namespace kelo
