/*
 * Checks what happens when filling a cursor fails: the statement is shown in one box, the error in
 * a second, and the application ends through Quit with status 1. The step that fills is passed in
 * as a function, so each test decides when it throws. A missing index gets one more attempt before
 * the error is shown. The last test starts from a script, where the details come from an object
 * and the latest error.
 */
#include "procs/kelofunc/failed_fill.h"

#include "platform/core/files.h"
#include "platform/script/script.h"
#include "platform/tables/transaction.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

class FailedFillTest : public test::ScreenTest {
protected:
    const CursorFill fill{"select * from robprom where sifrasklad = ?pcSklad", "careader", "c_robprom"};

    /// Runs the fill and expects the application to end with status 1.
    void expectEnd(const std::function<void()>& step) {
        try {
            fillOrEnd(fill, step);
            ADD_FAILURE() << "the application went on";
        } catch (const Quit& quit) {
            EXPECT_EQ(quit.status, 1);
        }
    }
};

TEST_F(FailedFillTest, ShowsTheStatementThenTheErrorAndEndsWithoutRollBackOrLog) {
    tables::beginTransaction();
    // Answers are used in the order they are lined up, so the first belongs to the statement and
    // the second to the error.
    const test::Shown& statement = user.answerByKeys("{Enter}");
    const test::Shown& error = user.answerByKeys("{Enter}");
    Error failure(1526, "ERROR: relation \"robprom\" does not exist");
    failure.sourceText = "select * from robprom where sifrasklad = ?pcSklad";
    expectEnd([&] { throw failure; });

    EXPECT_EQ(statement.text, fill.statement);
    EXPECT_EQ(error.title, "Cursor Adapter ODBC Greška ");
    EXPECT_EQ(error.text,
              "Objekt :careader Alias c_robprom\n1526\nERROR: relation \"robprom\" does not exist\n"
              "select * from robprom where sifrasklad = ?pcSklad\n\n\n\n");
    // Unlike the general error handler, this path leaves the transaction open and writes no log,
    // so the test must roll back itself.
    EXPECT_EQ(tables::transactionLevel(), 1);
    EXPECT_FALSE(folderExists("c:\\q_5"));
    tables::rollBackTransaction();
}

TEST_F(FailedFillTest, TheTitleNamesWhereTheErrorCameFrom) {
    // 1526 is reported as ODBC, 1427 and 1429 as ADO, and the other numbers tried here as ZEB.
    const std::pair<int, QString> cases[] = {{1526, "Cursor Adapter ODBC Greška "},
                                             {1427, "Cursor Adapter ADO Greška "},
                                             {1429, "Cursor Adapter ADO Greška "},
                                             {1707, "Cursor Adapter ZEB Greška "},
                                             {12, "Cursor Adapter ZEB Greška "}};
    for (const auto& [number, title] : cases)
        EXPECT_EQ(failedFillTitle(number), title) << number;
    // Five details follow the message, and each one the error lacks is written as the null display
    // text. In the first test the source text fills one of them and the other four are blank,
    // hence the four line breaks at the end.
    settings().nullDisplay = ".NULL.";
    EXPECT_EQ(
        failedFillText(fill, Error(12, "Nema varijable.")),
        "Objekt :careader Alias c_robprom\r12\rNema varijable.\r.NULL.\r.NULL.\r.NULL.\r.NULL.\r.NULL.");
}

TEST_F(FailedFillTest, AMissingIndexIsFilledAgainOnceAndThenEnds) {
    int failures = 1;
    const auto fillMissingIndexOnce = [&] {
        if (failures-- > 0)
            throw Error(errors::indexNotFound, "Nema strukturnog indeksa.");
    };
    const test::Shown& first = user.answerByKeys("{Enter}");
    fillOrEnd(fill, fillMissingIndexOnce);
    EXPECT_EQ(first.text, fill.statement);
    // Two calls took the count from 1 to -1: one failed and one succeeded. The statement box
    // appeared even though the fill worked in the end.
    EXPECT_EQ(failures, -1);

    failures = 2;
    // Three boxes are expected: the statement after each of the two failures, then the error.
    user.answerByKeys("{Enter}");
    user.answerByKeys("{Enter}");
    const test::Shown& error = user.answerByKeys("{Enter}");
    expectEnd(fillMissingIndexOnce);
    EXPECT_EQ(error.title, "Cursor Adapter ZEB Greška ");
    EXPECT_TRUE(error.text.contains("\n1707\nNema strukturnog indeksa.\n"));
}

TEST_F(FailedFillTest, AScriptHandsOverTheDataCursorAndTheLatestError) {
    const test::Shown& statement = user.answerByKeys("{Enter}");
    const test::Shown& error = user.answerByKeys("{Enter}");
    try {
        // The empty CATCH lets the script continue, but the error remains the latest one, and
        // caerrormessage reports it with the object's Name, Alias and SelectCmd.
        execScript(R"(ca = CREATEOBJECT("Custom")
            ca.Name = "careader"
            ca.AddProperty("SelectCmd", "select 1")
            ca.AddProperty("Alias", "c1")
            TRY
                ERROR 1526
            CATCH
            ENDTRY
            caerrormessage(ca))");
        ADD_FAILURE() << "the application went on";
    } catch (const Quit& quit) {
        EXPECT_EQ(quit.status, 1);
    }
    EXPECT_EQ(statement.text, "select 1");
    EXPECT_EQ(error.title, "Cursor Adapter ODBC Greška ");
    EXPECT_TRUE(error.text.startsWith("Objekt :careader Alias c1\n1526\n"));
}

} // namespace
} // namespace kelo
