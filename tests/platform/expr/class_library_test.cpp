/*
 * Checks which class a name leads to when several class libraries offer it. Small classes that
 * each give a different answer are registered under names with and without a library; a short
 * script then sets the libraries in effect, creates an object and returns its answer, which tells
 * the class that was chosen.
 */
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/script/script.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

/// The same class name in two libraries, each answering which one it is.
class Left : public Object {
    Q_OBJECT
public:
    Q_INVOKABLE QString which() const { return "L"; }
};
class Right : public Object {
    Q_OBJECT
public:
    Q_INVOKABLE QString which() const { return "R"; }
};
class Plain : public Object {
    Q_OBJECT
public:
    Q_INVOKABLE QString which() const { return "plain"; }
};

KELO_LIBRARY(Classes, "test_left");
KELO_LIBRARY(Classes, "test_right");
// Both libraries hold test_twin, so the library alone decides between L and R; test_lonely exists
// in one of them, and test_plain has no library in its name.
KELO_CLASS_AS("test_left.test_twin", Left);
KELO_CLASS_AS("test_right.test_twin", Right);
KELO_CLASS_AS("test_right.test_lonely", Right);
KELO_CLASS_AS("test_plain", Plain);

using ClassLibraryTest = test::SessionTest;

QString which(const QString& setting, const QString& create) {
    return execScript(setting + "\nRETURN " + create + ".which()").text();
}

// ADDITIVE puts a library behind those already set, so test_right, set first, still answers R. A
// qualified name, or a library given to NEWOBJECT with or without its extension, goes past the
// setting.
TEST_F(ClassLibraryTest, PlainNameFollowsTheLibrariesInEffectInTheirOrder) {
    const struct {
        const char* setting;
        const char* create;
        const char* expected;
    } cases[] = {
        {"SET CLASSLIB TO test_left", "CREATEOBJECT('test_twin')", "L"},
        {"SET CLASSLIB TO test_right", "CREATEOBJECT('TEST_TWIN')", "R"},
        {"SET CLASSLIB TO test_left, test_right", "CREATEOBJECT('test_twin')", "L"},
        {"SET CLASSLIB TO test_right\nSET CLASSLIB TO test_left ADDITIVE", "CREATEOBJECT('test_twin')", "R"},
        {"SET CLASSLIB TO test_left", "CREATEOBJECT('test_right.test_twin')", "R"},
        {"SET CLASSLIB TO test_left", "NEWOBJECT('test_twin', 'test_right')", "R"},
        {"SET CLASSLIB TO test_right", "NEWOBJECT('test_twin', 'test_left.vcx')", "L"},
        {"SET CLASSLIB TO test_left", "CREATEOBJECT('test_plain')", "plain"},
    };
    for (const auto& [setting, create, expected] : cases)
        EXPECT_EQ(which(setting, create), expected) << setting << " / " << create;
}

// The first setting names no library at all, the second one that lacks the class; the plain name
// fails under both.
TEST_F(ClassLibraryTest, QualifiedClassIsHiddenWhileItsLibraryIsNotInEffect) {
    for (const char* setting : {"SET CLASSLIB TO", "SET CLASSLIB TO test_left"}) {
        EXPECT_EQ(test::errorOf([&] { which(setting, "CREATEOBJECT('test_lonely')"); }).number,
                  errors::unknownClass)
            << setting;
        EXPECT_EQ(which(setting, "CREATEOBJECT('test_right.test_lonely')"), "R");
    }
}

// Both the session and test_left offer the name here, so an answer of L would mean that the
// library was asked first.
TEST_F(ClassLibraryTest, ClassOfTheSessionGoesBeforeTheLibraries) {
    session().registry.defineClass("test_twin", [] { return construct<Plain>(); });
    EXPECT_EQ(which("SET CLASSLIB TO test_left", "CREATEOBJECT('test_twin')"), "plain");
}

} // namespace
} // namespace kelo

#include "class_library_test.moc"
