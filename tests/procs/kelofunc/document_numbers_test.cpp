#include "procs/kelofunc/document_numbers.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

TEST(DocumentNumbers, PlaceholdersAreFilledInTheirOrderAndCase) {
    const DocumentNumberFields fields{
        .date = QDate(2024, 3, 7), .warehouse = " 1 ", .kind = "R", .number = "42"};
    const struct {
        const char* numberTemplate;
        const char* result;
    } cases[] = {
        {"#GG/#SIFRASKLAD-#OZNDOK-#BROJDOK", "4/001-0R-00042"},
        {"#BROJDOK/#GG#GG", "00042/44"},
        {"#gg #brojdok", "#gg #brojdok"},
        {"bez oznaka", "bez oznaka"},
    };
    for (const auto& [numberTemplate, result] : cases)
        EXPECT_EQ(filledDocumentNumber(numberTemplate, fields), result) << numberTemplate;

    EXPECT_EQ(filledDocumentNumber("#GG-#BROJDOK", {.date = QDate(2030, 1, 1), .number = "123456"}),
              "0-123456");
    EXPECT_EQ(filledDocumentNumber("#GG-#SIFRASKLAD", {}), "0-000");
}

} // namespace
} // namespace kelo
