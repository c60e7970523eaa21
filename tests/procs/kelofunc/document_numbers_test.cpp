/*
 * Fills document number templates, first from fields given directly and then from the current row
 * of an alias through the script function _BROJDOKSTRING. The second way reads its values through
 * the session's field source, which the fixture replaces with a small map.
 */
#include "procs/kelofunc/document_numbers.h"

#include "platform/expr/expression.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

TEST(DocumentNumbers, PlaceholdersAreFilledInTheirOrderAndCase) {
    // The year gives its last digit, 2024 to 4. The rest is trimmed and padded with zeros: " 1 "
    // to 001, "R" to 0R and "42" to 00042.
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

    // A number longer than five digits is kept whole.
    EXPECT_EQ(filledDocumentNumber("#GG-#BROJDOK", {.date = QDate(2030, 1, 1), .number = "123456"}),
              "0-123456");
    EXPECT_EQ(filledDocumentNumber("#GG-#SIFRASKLAD", {}), "0-000");
}

/// The current row of one alias, as the work areas show it to expressions.
class HeaderRow : public FieldSource {
public:
    std::optional<Value> readField(const Name& alias, const Name& field) override {
        if (alias.key() != u"vzaglavlj")
            return std::nullopt;
        const auto found = values.find(field.key());
        return found == values.end() ? std::nullopt : std::optional(*found);
    }
    // Keys must be spelled as Name::key() gives them.
    QHash<QString, Value> values;
};

class DocumentNumbersOfARow : public test::SessionTest {
protected:
    DocumentNumbersOfARow() { session().fields = &row; }
    // The session only borrows the row, so the pointer is cleared before the member is destroyed.
    ~DocumentNumbersOfARow() override { session().fields = nullptr; }
    HeaderRow row;
};

TEST_F(DocumentNumbersOfARow, TheFieldsOfTheAliasFillTheTemplate) {
    row.values = {{"datdok", QDate(2025, 1, 2)}, {"sifrasklad", "12 "}, {"ozndok", "MP"}, {"brojdok", 731}};
    EXPECT_EQ(evaluate("_BROJDOKSTRING('vzaglavlj', '#OZNDOK-#SIFRASKLAD/#GG-#BROJDOK')"),
              Value("MP-012/5-00731"));
    // The template does not use #OZNDOK, yet the missing field still raises the error.
    row.values.remove("ozndok");
    EXPECT_EQ(test::errorOf([] { evaluate("_BROJDOKSTRING('vzaglavlj', '#BROJDOK')"); }).number,
              errors::unknownVariable);
}

} // namespace
} // namespace kelo
