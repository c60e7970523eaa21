#include "procs/kelofunc/check_digits.h"

#include "platform/expr/expression.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

using CheckDigits = test::SessionTest;

TEST_F(CheckDigits, Model11WeighsTheDigitsTwelveDownToTwo) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"12345678901", "123456789016"}, // 302 = 27 × 11 + 5
        {"123", "000000001236"},         // 4 + 6 + 6 = 16, remainder 5
        {" 12 ", "000000000124"},        // trimmed first; 3 + 4 = 7
        {"00000000143", "000000001430"}, // 22: remainder 0
        {"10000000000", "100000000000"}, // 12: remainder 1
        {"1234567890A", "1234567890A8"}, // the letter counts 0: 300, remainder 3
        {"", "000000000000"},
        {"123456789012", ""},
    };
    for (const auto& [text, result] : cases)
        EXPECT_EQ(evaluate(QString("_Model11('%1')").arg(text)), Value(result)) << text;
}

TEST_F(CheckDigits, EanCheckDigitsOfKnownNumbers) {
    const struct {
        const char* digits;
        std::optional<int> check;
    } cases[] = {
        {"590123412345", 7}, {"400638133393", 1}, {"012345678901", 2},
        {"1234567", 0},      {"9638507", 4},      {"12345678901A", std::nullopt},
    };
    for (const auto& [digits, check] : cases)
        EXPECT_EQ(eanCheckDigit(QString(digits)), check) << digits;
}

} // namespace
} // namespace kelo
