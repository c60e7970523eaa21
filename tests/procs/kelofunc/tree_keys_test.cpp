/*
 * Checks how the next key of a tree is made, where each level adds three digits to the key of its
 * parent and the top level begins with A. The pure functions come first: one builds the pattern
 * that finds the descendants, the other turns the largest descendant into the next child's key.
 * Then gentreekey runs whole, once with a substituted `crecursor` that records its statement and
 * once on a local table. In both cases the pattern travels in the variable `_treekeypattern`,
 * which must be gone after the call.
 */
#include "procs/kelofunc/tree_keys.h"

#include "platform/expr/expression.h"
#include "tests/procs/support/framework_test.h"
#include "tests/procs/support/suite_tables.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

TEST(TreeKeys, ANewChildFollowsTheLargestOfItsLevel) {
    const QString parentAtLastLevel = "A" + QString(90, u'1'); // 30 levels
    // Only the three digits right after the parent's key are counted up, so A005003002 under A005
    // gives 003 + 1 = 004. Trailing spaces do not matter, and a level that has reached 999 yields
    // an empty key instead of a longer one.
    const struct {
        QString parent;
        QString largestDescendant;
        QString key;
    } cases[] = {
        {"A005", "A005003", "A005004"},
        {"A005", "", "A005001"},
        {"A005 ", "A005003   ", "A005004"},
        {"A005", "A005003002", "A005004"}, // a grandchild is the largest descendant
        {"A005", "A005", "A005001"},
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

TEST(TreeKeys, TheDescendantsOfTheTopLevelBeginWithA) {
    EXPECT_EQ(descendantKeyPattern(u""), "A%");
    EXPECT_EQ(descendantKeyPattern(u" A005 "), "A005%");
}

/// Stands for the data access procedures: `crecursor` takes the largest of its keys that begin as the bound
/// pattern says into a one-row result, which expressions read.
class TreeKeysInTables : public test::SessionTest, public FieldSource {
protected:
    TreeKeysInTables() {
        session().fields = this;
        session().registry.defineProcedure("crecursor", [this](Arguments& arguments) -> Value {
            statement = arguments.at(0).text();
            alias = arguments.at(1).text();
            // The variable exists only while gentreekey runs, so its value has to be fetched here,
            // inside the call.
            const QString pattern = variables().get("_treekeypattern").text();
            EXPECT_TRUE(pattern.endsWith(u'%'));
            largest.clear();
            // Does the work of MAX with LIKE: the percent sign is cut off and the keys are
            // compared as texts. For A% the largest is A006001, which makes the next top key A007.
            for (const QString& key : keys)
                if (key.startsWith(pattern.chopped(1)) && key > largest)
                    largest = key;
            return 1;
        });
    }
    // The session points to this fixture as its source of fields, so it has to let go before the
    // fixture is destroyed.
    ~TreeKeysInTables() override { session().fields = nullptr; }

    std::optional<Value> readField(const Name& from, const Name& field) override {
        // Without a matching key the field is null, as MAX over no rows is in SQL.
        if (from == Name(alias) && field == Name("maxkey"))
            return largest.isEmpty() ? Value::null() : Value(largest);
        return std::nullopt;
    }

    QStringList keys;
    QString statement;
    QString alias;
    QString largest;
};

TEST_F(TreeKeysInTables, TheNewKeyFollowsTheChildrenInTheTable) {
    keys = {"A001", "A005", "A005001", "A005002", "A005003", "A005003001", "A006", "A006001"};
    EXPECT_EQ(evaluate("gentreekey('merka!folders', 'treekey', 'A005')"), Value("A005004"));
    // The names of table and field are part of the statement's text, while the pattern remains a
    // parameter.
    EXPECT_EQ(statement,
              "SELECT MAX(treekey) AS maxkey FROM merka!folders WHERE treekey LIKE ?_treekeypattern");
    EXPECT_EQ(evaluate("gentreekey('folders', 'treekey', 'A001')"), Value("A001001"));
    EXPECT_EQ(evaluate("gentreekey('folders', 'treekey', '')"), Value("A007"));
    EXPECT_FALSE(variables().exists("_treekeypattern"));
    keys.clear();
    EXPECT_EQ(evaluate("gentreekey('folders', 'treekey', '')"), Value("A001"));
}

TEST_F(TreeKeysInTables, NamesThatAreNoPlainIdentifiersAreRefused) {
    // One database name before an exclamation mark is accepted, a second one is not.
    for (const auto& [table, field] : {std::pair{"folders; drop table x", "treekey"},
                                       std::pair{"folders", "treekey)--"}, std::pair{"a!b!c", "treekey"}})
        EXPECT_EQ(test::errorOf([&] { gentreekey(table, field, "A005"); }).number, errors::badArgument)
            << table;
}

/// A real local table of tree keys, read by the real `crecursor`.
class TreeKeysInALocalTable : public test::FrameworkTest {
protected:
    TreeKeysInALocalTable() {
        for (const char* key : {"A001", "A002", "A002005", "A010", "A010999"})
            folders.add("folders", {{"treekey", key}});
    }

    // `stablo` is the name of the database by which the expressions below address the table.
    test::SuiteTables folders{test::BackEnd::Local, "stablo", test::suiteTables({"folders"})};
};

TEST_F(TreeKeysInALocalTable, TheNewKeyFollowsTheLargestKeyOfItsLevel) {
    const struct {
        const char* parent;
        const char* key;
    } cases[] = {
        {"", "A011"},        // "A010" sorts after "A002005"
        {"A002", "A002006"}, // after its child "A002005"
        {"A001", "A001001"}, // no child yet
        {"A003", "A003001"}, // no such key at all
        {"A010", ""},        // its level is full
    };
    for (const auto& [parent, key] : cases)
        EXPECT_EQ(evaluate(QString("gentreekey('stablo!folders', 'treekey', '%1')").arg(parent)), Value(key))
            << parent;
    EXPECT_FALSE(variables().exists("_treekeypattern"));
}

} // namespace
} // namespace kelo
