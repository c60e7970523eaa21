/*
 * Drives a C++ object through expressions: its properties, methods, overrides and members are
 * reached by name. The test class notes its start and end in the public variable events, which the
 * fixture declares before each test, so the order in which objects come and go can be compared as
 * one text.
 */
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

void note(const QString& event) {
    variables().assign("events", variables().get("events").text() + event + u' ');
}

class Account : public Object {
    Q_OBJECT
    Q_PROPERTY(Decimal balance MEMBER balance)
    Q_PROPERTY(Value extra MEMBER extra)
    Q_PROPERTY(Account* linked MEMBER linked)

public:
    Decimal balance;
    Value extra;
    Account* linked = nullptr;

    using Object::Init;
    // Returning false refuses the object: it has been started and noted, but does not become a
    // member.
    Q_INVOKABLE bool Init(bool refuse) {
        note("init:" + name());
        return !refuse;
    }
    void Destroy() override { note("destroy:" + name()); }
    Q_INVOKABLE Decimal pay(const Decimal& amount, int times = 2) { return balance += amount * times; }
    Q_INVOKABLE void read(Value& into) { into = balance; }
};
KELO_CLASS_AS("test_account", Account);

class ObjectTest : public test::SessionTest {
protected:
    ObjectTest() { variables().declarePublic("events") = ""; }
    // Destroy writes to events, so the object has to go while the session and its variables are
    // still there.
    ~ObjectTest() override { variables().release("o"); }
};

TEST_F(ObjectTest, PropertiesAndMethodsAreReachedByName) {
    variables().assign("o", evaluate("CREATEOBJECT('TEST_ACCOUNT')"));
    Expression("o.Balance").assign(1.5_d);
    Expression("o.extra").assign("tekst");
    Expression("o.linked").assign(evaluate("o"));
    // The balance goes from 1.5 to 5.5 with the default of two times, then to 15.5 through the
    // link, which leads to the same object; 5.5 + 15.5 = 21.
    EXPECT_EQ(evaluate("o.PAY(2) + o.linked.pay(1, 10)"), Value(21));
    EXPECT_EQ(evaluate("o.read(@n) AND n = 15.5 AND o.extra == 'tekst'"), Value(true));
    EXPECT_EQ(test::errorOf([] { Expression("o.balance").assign("x"); }).number, errors::typeMismatch);
    EXPECT_EQ(test::errorOf([] { evaluate("o.nema"); }).number, errors::unknownProperty);
    EXPECT_EQ(test::errorOf([] { evaluate("o.pay('x')"); }).number, errors::badArgument);
}

TEST_F(ObjectTest, OverridesReachTheMethodsBelowThem) {
    // The later override lies on top. It calls the first one, which calls pay with 1 instead of
    // 100: the balance becomes 2, the first override gives 12, and the top one 12 * 2 + 2 = 26.
    const auto account = create<Account>();
    for (const char* body : {"DODEFAULT(1) + 10", "DODEFAULT() * 2 + THIS.balance"})
        account->overrideMethod("pay", [body](Object&, Arguments&) { return evaluate(body); });
    EXPECT_EQ(account->call("pay", 100), Value(26));
}

TEST_F(ObjectTest, MembersStartFirstAndEndLast) {
    auto owner = construct<Account>();
    owner->add<Account>("first");
    owner->initialize();
    variables().assign("o", owner);
    // AND stops at a false left side, so the second member is added only if AddObject does not
    // answer false for the refused one.
    evaluate("o.AddObject('refusing', 'test_account', .T.) AND o.AddObject('second', 'test_account')");
    variables().assign("kept", evaluate("o.second"));
    EXPECT_EQ(owner->members().size(), 2U);

    // The variable o still holds the object after this; releasing it ends the owner first and then
    // its members, the last added before the first.
    owner.reset();
    variables().release("o");
    EXPECT_EQ(evaluate("events"), Value("init:first init:Account init:refusing init:second "
                                        "destroy:Account destroy:second destroy:first "));
    // A variable does not keep a member alive beyond its owner; it reads as null afterwards.
    EXPECT_TRUE(evaluate("kept").isNull());
}

} // namespace
} // namespace kelo

#include "object_test.moc"
