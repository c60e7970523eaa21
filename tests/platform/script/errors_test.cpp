/*
 * Tests how scripts fail: which error number and line a bad program reports, and how TRY and ON
 * ERROR handle errors at run time. Syntax is checked for the whole program before its first
 * statement runs, while unknown names and deep recursion show up during execution.
 */
#include "platform/script/script.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

class ScriptErrors : public test::SessionTest {};

TEST_F(ScriptErrors, BadProgramsFailWithTheirLine) {
    struct Case {
        QString program;
        int number;
        // A negative value accepts whatever positive line is reported.
        int line;
    };
    const Case cases[] = {
        {"x = 1\n\nFROBNICATE x", errors::syntax, 3},
        {"x = ;\n1\ny = (", errors::syntax, 3},
        {"x = 1\nIF x = 1\nx = 2", errors::syntax, 2},
        {"FOR i = 1 TO 2\nIF .T.\nENDFOR\nENDIF", errors::syntax, 3},
        {"IF .T.\nELSE IF .F.\nENDIF", errors::syntax, 2},
        {"x = 1\nEXIT", errors::syntax, 2},
        {"x = 1\nTEXT TO t\nabc", errors::syntax, 2},
        {"x = 1\nDEFINE CLASS a AS Custom\nx = 1", errors::syntax, 2},
        {"SET NOTHING ON", errors::syntax, 1},
        {"DO CASE\nCASE .F.\nCASE nothing\nENDCASE", errors::unknownVariable, 3},
        {"CREATEOBJECT('a')\nDEFINE CLASS a AS Custom\nnone.x = 1\nENDDEFINE", errors::unknownProperty, 3},
        {"f()\nPROCEDURE f\nf()", errors::nestingTooDeep, 3},
        {"CREATEOBJECT('a')\nDEFINE CLASS a AS a\nENDDEFINE", errors::nestingTooDeep, 2},
        {"s = 'EXECSCRIPT(s)'\nEXECSCRIPT(s)", errors::nestingTooDeep, 1},
        {QString("IF .T.\n").repeated(100'000), errors::nestingTooDeep, 101},
        {QString("ON ERROR ").repeated(20'000), errors::nestingTooDeep, 1},
        {"f()\nPROCEDURE f\n" + QString("IF .T.\n").repeated(90) + "f()\n" + QString("ENDIF\n").repeated(90),
         errors::nestingTooDeep, -1},
    };
    for (const Case& each : cases) {
        const Error error = test::errorOf([&] { execScript(each.program); });
        // Shortened because one program is 700,000 characters long.
        SCOPED_TRACE(each.program.left(80).toStdString());
        EXPECT_EQ(error.number, each.number) << error.what();
        EXPECT_TRUE(each.line < 0 ? error.line > 0 : error.line == each.line) << error.line;
    }
}

TEST_F(ScriptErrors, NothingRunsBeforeASyntaxError) {
    // Had the first line run, ran would exist as a public variable.
    EXPECT_EQ(test::errorOf([] { execScript("PUBLIC ran\nIF"); }).number, errors::syntax);
    EXPECT_FALSE(variables().exists("ran"));
}

TEST_F(ScriptErrors, TryCatchesRethrowsAndAlwaysCleansUp) {
    EXPECT_EQ(execScript(R"(log = ""
        TRY
            TRY
                fail()
                log = "not reached"
            CATCH TO e WHEN e.ErrorNo = 1
                log = "wrong catch"
            CATCH
                log = log + "c"
                THROW
            FINALLY
                log = log + "f"
            ENDTRY
        CATCH TO e
            RETURN log + STR(e.ErrorNo, 5) + e.Message + e.Procedure + STR(e.LineNo, 3) + e.LineContents
        ENDTRY
        PROCEDURE fail
            ERROR "ne")"),
              Value("cf 1098neFAIL 18ERROR \"ne\""));
    // QUIT and CANCEL are not errors to a script, so CATCH must let them through.
    EXPECT_THROW(execScript("TRY\nQUIT\nCATCH\nENDTRY"), Quit);
    EXPECT_THROW(execScript("TRY\nCANCEL\nCATCH\nENDTRY"), Cancel);
}

TEST_F(ScriptErrors, OnErrorSkipsOrRetriesTheInnermostStatementAndGivesWayAgain) {
    // The host program's handler, which takes over once the script clears ON ERROR.
    session().errors.handler.handle = [](const Error&, int) {
        variables().assign("log", variables().get("log").text() + " program");
        return Recovery::GoOn;
    };
    EXPECT_EQ(execScript(R"(log = ""
        ON ERROR DO mend WITH ERROR(), LINENO(), PROGRAM()
        FOR i = 1 TO 2
            ERROR 7
        ENDFOR
        log = log + late
        ON ERROR
        ERROR 7
        RETURN log
        PROCEDURE mend(number, line, routine)
            log = log + STR(number, 3) + STR(line, 2) + LEFT(routine, 1)
            IF number = 12
                PUBLIC late
                late = " late"
                RETRY
            ENDIF)"),
              Value("  7 4S  7 4S 12 6S late program"));
}

} // namespace
} // namespace kelo
