#include "procs/kelofunc/tree_keys.h"

#include "tests/support/session_test.h"

namespace kelo {
namespace {

TEST(TreeKeys, ANewChildFollowsTheLargestOfItsLevel) {
    const QString parentAtLastLevel = "A" + QString(90, u'1'); // 30 levels
    const struct {
        QString parent;
        QString largestInRange;
        QString key;
    } cases[] = {
        {"A005", "A005003", "A005004"},
        {"A005", "", "A005001"},
        {"A005 ", "A005003   ", "A005004"},
        {"A005", "A005003002", "A005004"}, // a grandchild is the largest key of the range
        {"A005", "A005998", "A005999"},
        {"A005", "A005999", ""},
        {"", "", "A001"},
        {"", "A012", "A013"},
        {"", "A012007", "A013"},
        {parentAtLastLevel.chopped(3), "", parentAtLastLevel.chopped(3) + "001"},
        {parentAtLastLevel, "", ""},
    };
    for (const auto& [parent, largest, key] : cases)
        EXPECT_EQ(nextTreeKey(parent, largest), key) << parent.toStdString() << " " << largest.toStdString();
}

TEST(TreeKeys, TheChildrenOfTheTopLevelBeginWithA) {
    EXPECT_EQ(childKeyRange(u"").low, "A000");
    EXPECT_EQ(childKeyRange(u"").high, "A999");
    EXPECT_EQ(childKeyRange(u" A005 ").low, "A005000");
    EXPECT_EQ(childKeyRange(u" A005 ").high, "A005999");
}

class TreeKeysInTables : public test::SessionTest {};

TEST_F(TreeKeysInTables, NamesThatAreNoPlainIdentifiersAreRefused) {
    for (const auto& [table, field] : {std::pair{"folders; drop table x", "treekey"},
                                       std::pair{"folders", "treekey)--"}, std::pair{"a!b!c", "treekey"}})
        EXPECT_EQ(test::errorOf([&] { gentreekey(table, field, "A005"); }).number, errors::badArgument)
            << table;
}

} // namespace
} // namespace kelo
