/*
 * Checks btoz, which pads a text with leading zeros. Given a control, it returns the padded value
 * and leaves the control alone; without an argument it changes the variable behind the active
 * control and returns false.
 */
#include "procs/kelofunc/zero_padding.h"

#include "platform/expr/expression.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using ZeroPadding = test::ScreenTest;

TEST_F(ZeroPadding, AControlsValueIsPaddedToItsMaximumLength) {
    const auto form = create<Form>();
    auto& box = form->add<TextBox>("sifra");
    box.setMaxLength(6);
    // Spaces are trimmed before the padding, so 42 gets four zeros to fill six places; a longer
    // value is not cut.
    box.setValue(" 42 ");
    variables().declarePublic("oBox") = box.asValue();
    EXPECT_EQ(evaluate("btoz(oBox)"), Value("000042"));
    EXPECT_EQ(box.value(), Value(" 42 "));
    box.setValue("1234567");
    EXPECT_EQ(evaluate("btoz(oBox)"), Value("1234567"));

    box.setMaxLength(0);
    const test::Shown& message = user.answer("U redu");
    EXPECT_EQ(evaluate("btoz(oBox)"), Value(false));
    EXPECT_EQ(message.text, "GREŠKA maxlength je jednaka 0!");
    EXPECT_EQ(test::errorOf([] { evaluate("btoz('sifra')"); }).number, errors::badArgument);
}

TEST_F(ZeroPadding, WithoutAControlTheVariableOfTheActiveOneIsPadded) {
    variables().declarePublic("csifra") = "42   ";
    const auto form = create<Form>();
    form->add<TextBox>("sifra").setControlSource("m.csifra");
    form->Show();
    // The box has to be active before the call. The result keeps the five characters of the
    // variable.
    user.settle();
    EXPECT_EQ(evaluate("btoz()"), Value(false));
    EXPECT_EQ(evaluate("csifra"), Value("00042"));
}

} // namespace
} // namespace kelo
