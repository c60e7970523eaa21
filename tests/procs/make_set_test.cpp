/*
 * Runs scripts to check the environment that make_set prepares: formats, comparison of texts,
 * public variables, deleted rows, lock retries, library lists and a hot key. The first test runs
 * make_set itself, while those of the second fixture expect its settings to be in force already.
 */
#include "platform/core/files.h"
#include "platform/script/script.h"
#include "procs/kelofunc/version_block.h"
#include "tests/procs/support/framework_test.h"
#include "tests/support/screen_driver.h"

#include <QTest>

namespace kelo {
namespace {

class MakeSet : public test::SessionTest {};

TEST_F(MakeSet, SettingsAndPublicsActOnScripts) {
    execScript("DO make_set");
    // The picture has a comma for thousands and a point for decimals, but the output swaps them;
    // null merges as no text at all.
    EXPECT_EQ(
        execScript("RETURN TEXTMERGE('<<{^2024-03-07}>> <<TRANSFORM(1234.5, [9,999.99])>> <<.NULL.>>.')"),
        Value("07.03.2024 1.234,50 ."));
    // The comparison ends with the right-hand text, so 'ABC' = 'AB' holds and the reverse does
    // not.
    EXPECT_EQ(execScript("RETURN 'ABC' = 'AB' AND NOT 'AB' = 'ABC'"), Value(true));
    EXPECT_EQ(execScript("RETURN nsqllog = 0 AND NOT nsqltlog AND global_cakontox == ''"), Value(true));
    EXPECT_EQ(execScript("RETURN ALEN(aaplikacija) = 1 AND NOT aaplikacija[1]"), Value(true));
    EXPECT_EQ(internalName(), "");

    // Until an application starts, the array has a single element holding false; element 5 can be
    // read only after this.
    test::startApplication("MERKA");
    EXPECT_EQ(execScript("RETURN aaplikacija[1] + '/' + aaplikacija[5]"), Value("Aplikacija MERKA/MERKA"));
}

class MadeSet : public test::FrameworkTest {};

TEST_F(MadeSet, DeletedRowsTakePartInNoCommandOrQuery) {
    // Reads the table by a scan and by a query, since both have to treat deleted rows alike.
    const auto visible = [] {
        return execScript(R"(
s = ""
SCAN
    s = s + oznaka
ENDSCAN
SELECT COUNT(*) AS broj, MAX(oznaka) AS zadnja FROM stavke INTO CURSOR brojano
RETURN s + "/" + TRANSFORM(brojano.broj) + "/" + brojano.zadnja
)");
    };
    // Row c is deleted by a condition and row b by its position, so only a remains visible.
    execScript(R"(
CREATE TABLE stavke (oznaka C(1))
INSERT INTO stavke VALUES ("a")
INSERT INTO stavke VALUES ("b")
INSERT INTO stavke VALUES ("c")
DELETE FROM stavke WHERE oznaka = "c"
SELECT stavke
GO 2
DELETE
)");
    EXPECT_EQ(visible(), Value("a/1/a"));
    // The rows come back, so they were hidden and not removed. The table is selected again because
    // the query made its own cursor the current one.
    execScript("SET DELETED OFF\nSELECT stavke");
    EXPECT_EQ(visible(), Value("abc/3/c"));
}

TEST_F(MadeSet, LocksAreRetriedForTwentySeconds) {
    EXPECT_EQ(settings().lockRetrySeconds, 20);
    EXPECT_EQ(execScript("RETURN SET('REPROCESS')"), Value(20));
    execScript("SET REPROCESS TO 1 SECONDS");
    EXPECT_EQ(settings().lockRetrySeconds, 1);
}

TEST_F(MadeSet, NamesItsProcedureLibrariesAndChecksTheNamesOfOthers) {
    EXPECT_EQ(execScript("RETURN SET('PROCEDURE')"), Value("kelofunc,q5PublicFunc"));
    // A name that is already listed is not added twice, whatever its case.
    EXPECT_EQ(execScript("SET PROCEDURE TO KELOFUNC ADDITIVE\nRETURN SET('PROCEDURE')"),
              Value("kelofunc,q5PublicFunc"));
    // Without ADDITIVE the list is replaced; folder and extension are dropped from the name.
    EXPECT_EQ(execScript("SET PROCEDURE TO lib\\q5publicfunc.prg\nRETURN SET('PROCEDURE')"),
              Value("q5PublicFunc"));
    EXPECT_EQ(
        execScript("SET CLASSLIB TO zeb_base, (\"mymsgbox\") ADDITIVE\nSET CLASSLIB TO kelo_class ADDITIVE\n"
                   "RETURN SET('CLASSLIB')"),
        Value("zeb_base,mymsgbox,kelo_class"));

    // One unknown name refuses the whole command: kelofunc is known, but the list checked below
    // does not have it.
    const Error unknown = test::errorOf([] { execScript("SET PROCEDURE TO kelofunc, nepoznata ADDITIVE"); });
    EXPECT_EQ(unknown.number, errors::notFound);
    EXPECT_EQ(unknown.message, QString("Datoteka nepoznata ne postoji."));
    EXPECT_EQ(test::errorOf([] { execScript("SET CLASSLIB TO kelofunc"); }).number, errors::notFound);
    EXPECT_EQ(execScript("RETURN SET('PROCEDURE') + '/' + SET('CLASSLIB')"),
              Value("q5PublicFunc/zeb_base,mymsgbox,kelo_class"));

    // The libraries' procedures stay reachable whatever is named.
    execScript("SET PROCEDURE TO\nSET CLASSLIB TO");
    EXPECT_EQ(execScript("RETURN SET('PROCEDURE') + '/' + SET('CLASSLIB')"), Value("/"));
    EXPECT_EQ(execScript("RETURN EOY(2024)"), Value(QDate(2024, 12, 31)));
}

// The desktop's calculator is found on the program path; here a stand-in there leaves a mark when it starts.
TEST_F(MadeSet, CtrlKStartsTheCalculatorWithoutWaitingForIt) {
    test::ScreenDriver user;
    makeFolder("programs");
    const QString calculator = sandbox.path("programs/gnome-calculator");
    // The sleep outlasts the three seconds allowed below, so a start that waited for the program
    // to end would fail the test.
    writeFile(calculator, "#!/bin/sh\necho started > \"$0.mark\"\nsleep 5\n");
    QFile::setPermissions(calculator, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The folder goes to the front, ahead of a calculator that the machine may have. The former
    // path is put back right after the key press.
    qputenv("PATH", sandbox.path("programs").toUtf8() + ':' + path);
    QElapsedTimer took;
    took.start();
    user.type("{Ctrl+K}");
    qputenv("PATH", path);
    EXPECT_LT(took.elapsed(), 3'000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileExists(calculator + ".mark"); }, 10'000));
}

} // namespace
} // namespace kelo
