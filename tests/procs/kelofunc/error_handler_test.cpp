/*
 * Drives the installed error handler by running scripts that raise errors and by watching what the
 * user sees, what is logged and whether the application ends. Most errors show a box, roll back
 * open transactions, append a log record and close the application, which surfaces here as a Quit
 * exception with status 1. A file in use and a missing index take other paths. The tests at the
 * end cover the closing of forms and the key that switches the SQL log.
 */
#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/tables/table.h"
#include "platform/tables/transaction.h"
#include "procs/kelofunc/closing.h"
#include "procs/kelofunc/error_handler.h"
#include "tests/procs/support/framework_test.h"
#include "tests/support/screen_driver.h"

#include <QRegularExpression>

namespace kelo {
namespace {

class ErrorHandlerTest : public test::ScreenTest {
protected:
    ErrorHandlerTest() {
        test::startApplication("Merka");
        installErrorHandler();
    }

    // The script runs under the name OBRADA, which the report gives as its program. A script that
    // simply returns counts as a failure, because the handler should have thrown Quit.
    static void expectClosing(const QString& program) {
        try {
            execScript(program, {}, "OBRADA");
            ADD_FAILURE() << "the application went on";
        } catch (const Quit& quit) {
            EXPECT_EQ(quit.status, 1);
        }
    }

    /// The log's bytes, with "@" for each time of day.
    QByteArray log() const {
        static const QRegularExpression moment(R"(\d\d\.\d\d\.20\d\d \d\d:\d\d:\d\d)");
        // Latin-1 maps each byte to one character and back, so the log's code page 1250 bytes pass
        // through the replacement unchanged.
        return QString::fromLatin1(readFile(logFile)).replace(moment, "@").toLatin1();
    }

    const QString logFile = "c:\\q_5\\exe\\error_log_merka.txt";
    // Each record starts with this text; the "@" stands where log() has replaced the time.
    const QByteArray recordStart = "*_*" + to1250(workstationIdentity()) + "@\r";
};

TEST_F(ErrorHandlerTest, ReportsRollsBackLogsAndCloses) {
    tables::beginTransaction();
    tables::beginTransaction();
    const test::Shown& box = user.whenShown([&](const test::Shown&) {
        // Both transactions are still open while the box is on screen; the roll back comes after
        // the user has answered it.
        EXPECT_EQ(tables::transactionLevel(), 2);
        user.screenshot("system_error");
        user.type("{Enter}");
    });
    user.pressAnyKey();
    expectClosing(R"(PUBLIC oglmenu, removed, form
        oglmenu = CREATEOBJECT("menu")
        form = CREATEOBJECT("Form")
        DEFINE CLASS menu AS Custom
            ADD OBJECT cbm AS Custom
            PROCEDURE cbm.RemoveCommandBar
                removed = .T.
        ENDDEFINE)" +
                  QString(29, u'\n') + "ERROR 12, 'Nema %1.'");

    EXPECT_EQ(box.title, "Sistemska greška");
    EXPECT_TRUE(box.text.startsWith("Kod greške   :12\nProgram     : OBRADA\n"));
    EXPECT_EQ(log(), recordStart + "Kod gre\x9ake   :12\r"
                                   "Program     : OBRADA\r"
                                   "Linija          37\r"
                                   "Naziv gre\x9ake: Nema %1.\r"
                                   "              ERROR 12, 'Nema %1.'\r"
                                   "Molimo vas da podatke o gre\x9aki zapi\x9a"
                                   "ete i javite proizvo\xf0"
                                   "a\xe8u \r");
    EXPECT_EQ(tables::transactionLevel(), 0);
    // Closing has called RemoveCommandBar, released oglmenu and left the form variable null.
    EXPECT_EQ(execScript("RETURN removed AND TYPE('oglmenu') = 'U' AND ISNULL(form)"), Value(true));
    EXPECT_EQ(user.waitTexts(), QStringList{"Zatvaranje aplikacije ... "});
}

TEST_F(ErrorHandlerTest, TheRollBackUndoesWhatTheFailingProgramWrote) {
    makeFolder("c:\\data");
    tables::Table::create("c:\\data\\roba", {{.name = "naziv", .width = 10}});
    execScript("USE c:\\data\\roba\nAPPEND BLANK\nREPLACE naziv WITH 'staro'\nUSE");
    user.answerByKeys("{Enter}");
    user.pressAnyKey();
    expectClosing("USE c:\\data\\roba\nBEGIN TRANSACTION\nREPLACE naziv WITH 'novo'\nERROR 12");
    EXPECT_EQ(tables::transactionLevel(), 0);
    // The table must be closed before another program reads it, so that the check sees what is
    // really on disk.
    session().service<cursors::WorkAreas>().closeAll();
    EXPECT_EQ(
        test::runPython("import dbfread, sys\n"
                        "print([list(row.values()) for row in dbfread.DBF(sys.argv[1], encoding='cp1250')])",
                        {nativePath("c:\\data\\roba.dbf")}),
        "[['staro']]\n");
}

TEST_F(ErrorHandlerTest, AFileInUseRollsBackWarnsAndGoesOn) {
    tables::beginTransaction();
    const test::Shown& box = user.answer(" Ok ");
    // The script goes on with the statement after the failed one, so this error must not end in
    // Quit. The transaction is rolled back all the same, and nothing is logged.
    EXPECT_EQ(execScript("ERROR 1705\nRETURN 'next'"), Value("next"));
    EXPECT_EQ(box.title, "Pazite");
    EXPECT_EQ(box.text, " Datoteka je u upotrebi zadnja naredba neče biti izvršena ! ");
    EXPECT_EQ(tables::transactionLevel(), 0);
    EXPECT_FALSE(fileExists(logFile));
}

TEST_F(ErrorHandlerTest, AMissingIndexIsRetriedOnceAndThenReported) {
    int failures = 1;
    session().registry.defineProcedure("open", [&](Arguments&) -> Value {
        // Counts down on each call: with 1 the first call fails and the retry succeeds, while with
        // 2 the retry fails as well and the error is reported.
        if (failures-- > 0)
            throw Error(errors::indexNotFound, "Nema indeksa.");
        return "opened";
    });
    EXPECT_EQ(execScript("RETURN open()"), Value("opened"));
    EXPECT_FALSE(fileExists(logFile));

    failures = 2;
    user.answerByKeys("{Enter}");
    user.pressAnyKey();
    expectClosing("open()");
    EXPECT_TRUE(log().contains(":1707\r"));
}

TEST_F(ErrorHandlerTest, AnErrorWhileClosingGetsTheNextRecord) {
    user.answerByKeys("{Enter}");
    user.answerByKeys("{Enter}");
    // Error 1104 starts the closing, and the form's QueryUnload then raises error 9 in the middle
    // of it. Both boxes need an answer, and the second error must neither stop the closing nor mix
    // with the first record.
    expectClosing("form = CREATEOBJECT('broken')\nERROR 1104\n"
                  "DEFINE CLASS broken AS Form\nPROCEDURE QueryUnload\nERROR 9\nENDDEFINE");
    const QStringList records = from1250(log()).split("*_*", Qt::SkipEmptyParts);
    ASSERT_EQ(records.size(), 2);
    EXPECT_TRUE(records[0].endsWith("problem je u mreži ako ne problem je sa diskom !\r"));
    EXPECT_TRUE(records[1].contains(":9\rProgram     : BROKEN.QUERYUNLOAD\r"));
}

TEST_F(ErrorHandlerTest, ClosesEvenWhenTheLogCannotBeWritten) {
    // A folder in place of the log file makes writing it impossible.
    makeFolder(logFile);
    user.answerByKeys("{Enter}");
    user.pressAnyKey();
    expectClosing("ERROR 1");
}

TEST_F(ErrorHandlerTest, FormsCloseNewestFirstUntilOneRefuses) {
    execScript(R"(PUBLIC asked, a, b, c, late
        asked = ""
        a = CREATEOBJECT("polite", "a")
        b = CREATEOBJECT("polite", "b")
        c = CREATEOBJECT("polite", "c")
        DEFINE CLASS polite AS Form
            PROCEDURE Init(name)
                THIS.Tag = name
            PROCEDURE QueryUnload
                asked = asked + THIS.Tag
                IF asked == "cb"
                    NODEFAULT
                ENDIF
        ENDDEFINE)");
    // Form c agrees and closes, then b sees "cb" and refuses with NODEFAULT, so a is never asked
    // and two forms stay open.
    EXPECT_FALSE(ReleaseAllForms());
    EXPECT_EQ(openForms().size(), 2U);

    // Now asked is "cbb" when b is tested, so b and a both close. The form made during the wait
    // message is still open, and the result is false again.
    user.whenWaiting([](const test::Shown&) { execScript("late = CREATEOBJECT('Form')"); });
    EXPECT_FALSE(ReleaseAllForms());
    EXPECT_EQ(variables().get("asked"), Value("cbba"));

    user.pressAnyKey();
    EXPECT_TRUE(ReleaseAllForms());
    EXPECT_TRUE(openForms().empty());
}

TEST_F(ErrorHandlerTest, CtrlLSwitchesTheSqlLog) {
    for (const int state : {1, 0}) {
        // The key press is lined up first because the switch shows its new state in a wait
        // message.
        user.pressAnyKey();
        user.type("{Ctrl+L}");
        EXPECT_EQ(variables().get("nsqllog"), Value(state));
    }
    EXPECT_EQ(user.waitTexts(),
              QStringList({"SQLlog ima status ON datoteka je c:\\SQLlog.txt", "SQLlog ima status OFF"}));
}

} // namespace
} // namespace kelo
