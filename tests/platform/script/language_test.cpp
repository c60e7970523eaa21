/*
 * Runs small scripts through execScript and compares their results, covering line reading, control
 * flow, variable scope, program calls, text merging, classes and command lookup. Many expected
 * values are strings pieced together from several effects, so a mismatch shows which step went
 * wrong.
 */
#include "platform/core/files.h"
#include "platform/script/command.h"
#include "platform/script/script.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

class Language : public test::SessionTest {};

struct Sample {
    const char* program;
    Value result;
};

void expectResults(std::initializer_list<Sample> samples) {
    for (const Sample& sample : samples)
        EXPECT_EQ(execScript(sample.program), sample.result) << sample.program;
}

// Line ends may be mixed in one program, and a continuation may be followed by a comment. Command
// words such as text, next and local still work as variable names: 1 + 2 + 3 gives 6.
TEST_F(Language, ReadsCommentsContinuationsAndAnyLineEnd) {
    expectResults({
        {"* a ;\r\nx = 1 + ; && why\r\n  2\rRETURN x", 3},
        {"return 'a&&b' + [ && ] + \"'\" && it's", "a&&b && '"},
        {"text = 1\nnext = 2\nlocal = 3\nRETURN text + next + local", 6},
        {"", true},
    });
}

// A null condition counts as false, and CASE 1/0 is never evaluated because an earlier case
// matched. The loop from 9 skips 7 and leaves at 1, hence 953. EXIT leaves just the inner loop, so
// n is 6 and i ends at 4: 64. Resizing an array keeps its values: 4 + 4 + 1 is 9.
TEST_F(Language, ChoosesAndLoops) {
    expectResults({
        {"IF .NULL.\nRETURN 1\nELSE\nRETURN 2\nENDIF", 2},
        {"DO CASE\nCASE .F.\nx = 1\nCASE .T.\nx = 2\nCASE 1/0 = 1\nOTHERWISE\nx = 4\nENDCASE\nRETURN x", 2},
        {"s = ''\nFOR i = 9 TO 1 STEP -2\nIF i = 7\nLOOP\nENDIF\nIF i = 1\nEXIT\nENDIF\n"
         "s = s + STR(i, 1)\nNEXT i\nRETURN s",
         "953"},
        {"n = 0\nFOR i = 1 TO 3\nDO WHILE .T.\nn = n + i\nEXIT\nENDDO\nENDFOR\nRETURN n * 10 + i", 64},
        {"DO WHILE .T.\nFOR i = 1 TO 5\nRETURN i\nENDFOR\nENDDO\nRETURN 0", 1},
        {"LOCAL a[2]\na = 4\nDIMENSION a(3)\na[3] = 1\nn = 0\nFOR EACH x IN a\nn = n + x\nENDFOR\nRETURN n",
         9},
    });
}

TEST_F(Language, ScopesVariablesAndPassesByReference) {
    // A LOCAL is invisible to called routines, so TYPE("own") is U there. It reaches own by
    // reference, while kept, passed by value, stays o. The private shared is visible below and
    // becomes 2; the one in hide shadows it without changing it.
    EXPECT_EQ(execScript(R"(
        LPARAMETERS given, missing
        LOCAL own, kept
        PRIVATE shared
        STORE "o" TO own, kept, shared
        DO change WITH @own, kept
        RETURN given + own + kept + shared + TYPE("inner") + TRANSFORM(missing) + hide() + shared

        PROCEDURE change(first, second)
            STORE TYPE("own") TO first, second, inner
            shared = STR(PCOUNT(), 1)
        FUNCTION hide
            PRIVATE shared
            shared = "h"
            RETURN shared
        ENDFUNC)",
                         {"g"}),
              Value("gUo2U.F.h2"));
    EXPECT_FALSE(variables().exists("shared"));
}

TEST_F(Language, RunsOtherProgramsFromTextAndFiles) {
    // The file is found as twice in spite of its capital letter.
    writeFile("Twice.prg", "PARAMETERS n\nn = n * 2");
    expectResults({
        {"x = 4\nDO twice WITH @x\nRETURN x", 8},
        {"x = 4\ny = EXECSCRIPT('LPARAMETERS a' + CHR(13) + 'a = a + 1', @x)\nRETURN x", 5},
    });
    EXPECT_THAT(test::errorOf([] { execScript("DO nowhere"); }).message.toStdString(),
                testing::HasSubstr("NOWHERE"));
}

TEST_F(Language, MergesTextAsTheSettingsShowValues) {
    // Inside TEXT a closing semicolon does not continue the line, and && starts no comment. An
    // unclosed << is copied as it stands, and no line break follows the last line.
    EXPECT_EQ(
        execScript("SET DATE GERMAN\nSET CENTURY ON\nSET POINT TO ','\nt = '>'\n"
                   "TEXT TO t ADDITIVE TEXTMERGE NOSHOW\n * <<{^2024-03-07}>>;\n<<1.5>> && <<\n  ENDTEXT\n"
                   "RETURN t + SET('DATE') + SET('century')"),
        Value("> * 07.03.2024;\r\n1,5 && <<GERMANON"));
}

TEST_F(Language, DerivesClassesWithMembersAndOverrides) {
    // The member part is initialised before its owner, so part.Init sets the owner's log to q and
    // child's Init then adds the exclamation mark. DODEFAULT calls the greet of base with Y, and
    // Tag grows from t to tw.
    EXPECT_EQ(execScript(R"(
        o = CREATEOBJECT("child", "!")
        WITH o
            DIMENSION .list[3]
            WITH .part
                .Tag = .Tag + "w"
            ENDWITH
            RETURN .log + .greet("x") + .part.greet("y") + .part.Tag + STR(ALEN(.list), 1) + .Class
        ENDWITH

        DEFINE CLASS base AS Custom
            log = ""
            DIMENSION list[1]
            PROCEDURE greet(who)
                RETURN "<" + who + ">"
            ENDPROC
        ENDDEFINE
        DEFINE CLASS child AS base
            ADD OBJECT part AS base WITH Tag = "t", log = "p"
            part.log = "q"
            PROCEDURE Init
                LPARAMETERS mark
                THIS.log = THIS.log + mark
            PROCEDURE part.Init
                THIS.Parent.log = THIS.log
            FUNCTION part.greet(who)
                RETURN DODEFAULT(UPPER(who))
        ENDDEFINE)"),
              Value("q!<x><Y>tw3child"));
}

// Two owners of one keyword, as the work areas and SQL are.
KELO_COMMAND("PICK", [](Tokens& tokens) -> Action {
    // Parsing happens once, when the program is read; the returned action evaluates the name when
    // the statement runs.
    return [name = NameOperand::parse(tokens)] { variables().assign("picked", name.evaluate()); };
});
KELO_COMMAND("PICK", [](Tokens& tokens) -> Action {
    parseList(tokens, Expression::parse);
    tokens.expect("FROM");
    tokens.expectWord();
    return [] { variables().assign("picked", "query"); };
});

// The form of the operands decides between the two owners: a file name or expression suits the
// first, a list with FROM the second. A misspelt FROM must be reported as such.
TEST_F(Language, CommandsShareAKeyword) {
    expectResults({
        {"PICK c:\\a.dbf\nRETURN picked", "c:\\a.dbf"},
        {"PICK ('x' + 'y')\nRETURN picked", "xy"},
        {"PICK a, b FROM c\nRETURN picked", "query"},
    });
    EXPECT_THAT(test::errorOf([] { execScript("PICK a, b FORM c"); }).message.toStdString(),
                testing::HasSubstr("FROM"));
}

} // namespace
} // namespace kelo
