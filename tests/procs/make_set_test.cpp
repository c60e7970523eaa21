#include "platform/script/script.h"
#include "procs/version_block.h"
#include "tests/procs/support/framework_test.h"

namespace kelo {
namespace {

class MakeSet : public test::SessionTest {};

TEST_F(MakeSet, SettingsAndPublicsActOnScripts) {
    execScript("DO make_set");
    EXPECT_EQ(
        execScript("RETURN TEXTMERGE('<<{^2024-03-07}>> <<TRANSFORM(1234.5, [9,999.99])>> <<.NULL.>>.')"),
        Value("07.03.2024 1.234,50 ."));
    EXPECT_EQ(execScript("RETURN 'ABC' = 'AB' AND NOT 'AB' = 'ABC'"), Value(true));
    EXPECT_EQ(execScript("RETURN nsqllog = 0 AND NOT nsqltlog AND global_cakontox == ''"), Value(true));
    EXPECT_EQ(execScript("RETURN ALEN(aaplikacija) = 1 AND NOT aaplikacija[1]"), Value(true));
    EXPECT_EQ(internalName(), "");

    test::startApplication("MERKA");
    EXPECT_EQ(execScript("RETURN aaplikacija[1] + '/' + aaplikacija[5]"), Value("Aplikacija MERKA/MERKA"));
}

} // namespace
} // namespace kelo
