#include "procs/kelofunc/barcodes.h"

#include "platform/core/code_page.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "procs/kelofunc/check_digits.h"

#include <array>
#include <vector>

namespace kelo {
namespace {

constexpr int code128Stop = 106;

QChar code128Character(int value) {
    return CodePage::standard().character(static_cast<uchar>(value < 95 ? 32 + value : 195 + value - 95));
}

[[noreturn]] void failCode128(QChar character, char subset) {
    throw Error(
        errors::badArgument,
        QString("Znak \"%1\" ne može se prikazati u Code 128 podskupu %2.").arg(character).arg(subset));
}

std::vector<int> code128Values(Code128Subset subset, const QString& text) {
    std::vector<int> values;
    switch (subset) {
    case Code128Subset::A:
        values.push_back(103);
        for (const QChar character : text) {
            const char16_t code = character.unicode();
            if (code > 95)
                failCode128(character, 'A');
            values.push_back(code < 32 ? code + 64 : code - 32);
        }
        break;
    case Code128Subset::B:
        values.push_back(104);
        for (const QChar character : text) {
            const char16_t code = character.unicode();
            if (code < 32 || code > 127)
                failCode128(character, 'B');
            values.push_back(code - 32);
        }
        break;
    case Code128Subset::C:
        values.push_back(105);
        for (const QChar character : text) {
            if (character < u'0' || character > u'9')
                failCode128(character, 'C');
        }
        if (text.size() % 2 != 0)
            throw Error(errors::badArgument, "Code 128 podskup C traži paran broj znamenki.");
        for (qsizetype pair = 0; pair < text.size(); pair += 2)
            values.push_back(text[pair].digitValue() * 10 + text[pair + 1].digitValue());
        break;
    }
    return values;
}

// The digit patterns of the EAN font: set A is the digit itself, B the letters from "A", C those from "a".
constexpr char16_t setA = u'0';
constexpr char16_t setB = u'A';
constexpr char16_t setC = u'a';
constexpr QChar guard = u'!';
constexpr QChar centre = u'-';

/// Which of the first six digits of an EAN-13 symbol take set B, one bit each from the left, by the leading
/// digit that the mixture stands for.
constexpr std::array<int, 10> ean13Parities{0b000000, 0b001011, 0b001101, 0b001110, 0b010011,
                                            0b011001, 0b011100, 0b010101, 0b010110, 0b011010};

QChar digitIn(char16_t set, QChar digit) {
    return QChar(char16_t(set + digit.digitValue()));
}

/// The digits with their check digit appended; "" when they are not `length` digits.
QString withEanCheckDigit(const QString& text, qsizetype length) {
    const QString digits = trimmed(text);
    const std::optional<int> check = digits.size() == length ? eanCheckDigit(digits) : std::nullopt;
    return check ? digits + QString::number(*check) : QString();
}

} // namespace

QString code39Text(const QString& text) {
    return "*" + text + "*";
}

QString code128Text(Code128Subset subset, const QString& text) {
    const std::vector<int> values = code128Values(subset, text);
    int check = values.front();
    QString symbol;
    for (size_t position = 0; position < values.size(); ++position) {
        check += static_cast<int>(position) * values[position];
        symbol += code128Character(values[position]);
    }
    return symbol + code128Character(check % 103) + code128Character(code128Stop);
}

QString ean13Text(const QString& text, bool checkOnly) {
    const QString digits = withEanCheckDigit(text, 12);
    if (digits.isEmpty() || checkOnly)
        return digits;
    const int leading = digits[0].digitValue();
    QString symbol = QString(QChar(char16_t(35 + leading))) + guard;
    for (int place = 0; place < 6; ++place) {
        const bool inSetB = (ean13Parities[leading] >> (5 - place)) & 1;
        symbol += digitIn(inSetB ? setB : setA, digits[1 + place]);
    }
    symbol += centre;
    for (int place = 7; place < 13; ++place)
        symbol += digitIn(setC, digits[place]);
    return symbol + guard;
}

QString ean8Text(const QString& text, bool checkOnly) {
    const QString digits = withEanCheckDigit(text, 7);
    if (digits.isEmpty() || checkOnly)
        return digits;
    QString symbol = guard;
    for (int place = 0; place < 4; ++place)
        symbol += digitIn(setA, digits[place]);
    symbol += centre;
    for (int place = 4; place < 8; ++place)
        symbol += digitIn(setC, digits[place]);
    return symbol + guard;
}

/// The Code 39 font's text, between the start and stop character "*".
KELO_PROCEDURE_AS("_StrTo39", code39Text);
/// The Code 128 font's text of subset A.
KELO_PROCEDURE_AS("_StrTo128A", [](const QString& text) { return code128Text(Code128Subset::A, text); });
/// The Code 128 font's text of subset B.
KELO_PROCEDURE_AS("_StrTo128B", [](const QString& text) { return code128Text(Code128Subset::B, text); });
/// The Code 128 font's text of subset C, an even number of digits.
KELO_PROCEDURE_AS("_StrTo128C", [](const QString& text) { return code128Text(Code128Subset::C, text); });
KELO_PROCEDURE_AS("_StrToEan13", ean13Text);
/// The EAN font's text of 7 digits, with the check digit appended.
KELO_PROCEDURE_AS("_StrToEan8", ean8Text);

} // namespace kelo
