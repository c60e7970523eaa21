#include "procs/kelofunc/byte_packing.h"

#include "platform/core/code_page.h"
#include "platform/expr/expression.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

using BytePacking = test::SessionTest;

TEST_F(BytePacking, NumbersTravelLowestByteFirst) {
    const struct {
        const char* number;
        int count;
        QByteArray bytes;
    } cases[] = {
        {"258", 4, QByteArray("\x02\x01\x00\x00", 4)},
        {"4294967295", 4, QByteArray("\xff\xff\xff\xff", 4)},
        {"-1", 4, QByteArray("\xff\xff\xff\xff", 4)},
        {"-2", 2, QByteArray("\xfe\xff", 2)},
        {"-2147483648", 4, QByteArray("\x00\x00\x00\x80", 4)},
        {"65536", 2, QByteArray("\x00\x00", 2)},
        {"305419896", 6, QByteArray("\x78\x56\x34\x12\x00\x00", 6)},
    };
    for (const auto& [number, count, bytes] : cases) {
        const Value packed = evaluate(QString("IntegerToString(%1, %2)").arg(number).arg(count));
        EXPECT_EQ(to1250(packed.text()), bytes) << number;
    }
    EXPECT_EQ(to1250(evaluate("IntegerToString(258)").text()), QByteArray("\x02\x01\x00\x00", 4));
}

TEST_F(BytePacking, BytesReadAsAnUnsignedNumber) {
    const struct {
        QByteArray bytes;
        std::optional<int> count;
        Decimal number;
    } cases[] = {
        {QByteArray("\x02\x01\x00\x00", 4), std::nullopt, 258},
        {QByteArray("\xff\xff\xff\xff", 4), std::nullopt, 4294967295},
        {QByteArray("\x02\x01\x07", 3), 2, 258},
        {QByteArray("\x02", 1), 4, 2},
        {QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00\x01", 9), std::nullopt,
         *Decimal::parse(u"18446744073709551617")},
        {QByteArray(), std::nullopt, 0},
    };
    for (const auto& [bytes, count, number] : cases) {
        Arguments arguments{from1250(bytes)};
        if (count)
            arguments.push_back(*count);
        EXPECT_EQ(callProcedureWith("StringToInteger", arguments), Value(number))
            << bytes.toHex().toStdString();
    }
}

TEST_F(BytePacking, RefusesNumbersBeyondThirtyTwoBitsAndNegativeCounts) {
    EXPECT_EQ(test::errorOf([] { IntegerToString(4294967296); }).number, errors::badArgument);
    EXPECT_EQ(test::errorOf([] { IntegerToString(-2147483649); }).number, errors::badArgument);
    EXPECT_EQ(test::errorOf([] { IntegerToString(1, -1); }).number, errors::badArgument);
    EXPECT_EQ(test::errorOf([] { StringToInteger("ab", -1); }).number, errors::badArgument);
}

} // namespace
} // namespace kelo
