#include "procs/kelofunc/amount_in_words.h"

#include "platform/core/error.h"
#include "platform/expr/registration.h"

#include <array>

namespace kelo {
namespace {

// The suite's spelling is kept as the printed forms have always shown it ("ćetiri" for "četiri").
constexpr std::array<const char*, 20> belowTwenty{
    "",          "jedan",    "dva",      "tri",        "ćetiri",    "pet",       "šest",
    "sedam",     "osam",     "devet",    "deset",      "jedanaest", "dvanaest",  "trinaest",
    "ćetrnaest", "petnaest", "šesnaest", "sedamnaest", "osamnaest", "devetnaest"};
constexpr std::array<const char*, 10> tens{"",        "",         "dvadeset",   "trideset",  "ćetrdeset",
                                           "pedeset", "šezdeset", "sedamdeset", "osamdeset", "devedeset"};

QString hundreds(int digit) {
    switch (digit) {
    case 0: return {};
    case 1: return "sto";
    case 2: return "dvijesto";
    case 6: return "šesto";
    default: return QString::fromUtf8(belowTwenty[digit]) + "sto";
    }
}

/// How a group's unit word and group word are joined, by the unit word.
struct Endings {
    const char* word;
    const char* one; ///< unit word "jedan" becomes this, and the group word takes `oneEnding`
    const char* oneEnding;
    const char* two; ///< unit word "dva" becomes this
    const char* twoEnding;
    const char* fewEnding;   ///< "tri" and "ćetiri"
    const char* otherEnding; ///< any other unit word, or none
};

constexpr std::array<Endings, 5> groups{{
    {"bilijun", "jedan", "", "dva", "a", "a", "a"},
    {"milijard", "jedna", "a", "dvije", "e", "e", "i"},
    {"milijun", "jedan", "", "dva", "a", "a", "a"},
    {"tisuć", "jedna", "a", "dvije", "e", "e", "a"},
    {"", "jedna", "", "dvije", "", "", ""},
}};

QString groupInWords(int group, const Endings& endings) {
    const int lastTwo = group % 100;
    const int tensDigit = lastTwo / 10;
    QString words = hundreds(group / 100);
    QString unit;
    if (tensDigit == 1) {
        unit = QString::fromUtf8(belowTwenty[lastTwo]);
    } else {
        words += QString::fromUtf8(tens[tensDigit]);
        unit = QString::fromUtf8(belowTwenty[lastTwo % 10]);
    }
    // Only the exact words count: "jedanaest" and "trinaest" take the ending of any other word.
    const char* ending = endings.otherEnding;
    if (unit == u"jedan") {
        unit = endings.one;
        ending = endings.oneEnding;
    } else if (unit == u"dva") {
        unit = endings.two;
        ending = endings.twoEnding;
    } else if (unit == u"tri" || unit == QString::fromUtf8("ćetiri")) {
        ending = endings.fewEnding;
    }
    return words + unit + endings.word + ending;
}

} // namespace

QString amountInWords(const Decimal& amount) {
    const Decimal cents = amount.abs().rounded(2);
    if (cents >= Decimal(1'000'000'000'000'000))
        throw Error(errors::numericOverflow, "Iznos je prevelik za ispis slovima.");
    qint64 whole = cents.truncated().toInt64();
    const int fraction = static_cast<int>((cents.units() % 100));

    QString words;
    qint64 groupSize = 1'000'000'000'000;
    for (const Endings& endings : groups) {
        if (const int group = static_cast<int>(whole / groupSize); group != 0)
            words += groupInWords(group, endings);
        whole %= groupSize;
        groupSize /= 1000;
    }
    if (words.isEmpty())
        words = " ";
    return words + " Kn i " + QString::number(fraction).rightJustified(2, u'0') + " Lp";
}

KELO_PROCEDURE_AS("BtoS", amountInWords);

} // namespace kelo
