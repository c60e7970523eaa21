#include "procs/downloader/launcher.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/main_window.h"
#include "tests/support/postgres.h"
#include "tests/support/publisher.h"
#include "tests/support/screen_driver.h"

#include <QImage>

namespace kelo {
namespace {

class Launcher : public test::ScreenTest {
protected:
    /// Serves the script, signed, and leaves beside the launcher its key, its library and a configuration
    /// that names the server.
    void publish(test::WebServer& server, const QByteArray& script) {
        const test::Signer publisher;
        server.serve("/upgrade_tovix.txt", script);
        server.serve("/upgrade_tovix.txt.minisig", publisher.sign("upgrade_tovix.txt", script));
        writeFile("downloader.pub", publisher.publicKey());
        writeFile("zlib.dll", "present");
        writeFile("downloader.xml",
                  QString("<data><curconf><upgscriptsrcpath>%1</upgscriptsrcpath></curconf></data>")
                      .arg(server.address("/upgrade_tovix.txt"))
                      .toUtf8());
    }

    /// Presses a key at the launcher's last wait, and gives what the main window showed meanwhile.
    const QString& pressAKeyAtTheEnd() {
        user.whenWaiting([this](const test::Shown&) {
            shownAtTheEnd_ = mainWindow().printedText();
            user.type(" ");
        });
        return shownAtTheEnd_;
    }

private:
    QString shownAtTheEnd_;
};

// The add-on is our own layer and always there, so here a class of the same name stands in for a missing one.
TEST_F(Launcher, WithoutTheAddOnTheFirstDownloadClosesTheApplication) {
    execScript("DEFINE CLASS Helix AS Custom\nPROCEDURE Init\nRETURN .F.\nENDDEFINE");
    writeFile("downloader.xml", "<data><curconf>");
    user.pressAnyKey();
    const test::Shown& offer = user.answerByKeys("{Esc}");
    user.pressAnyKey();
    const test::Shown& report = user.answerByKeys("{Enter}");
    user.pressAnyKey();
    try {
        downloader(sandbox.path("downloader"));
        ADD_FAILURE() << "it went on";
    } catch (const Quit& quit) {
        EXPECT_EQ(quit.status, 1);
    }
    EXPECT_EQ(mainWindow().caption(), "Nova verzija");
    EXPECT_EQ(offer.title, "Poruka");
    EXPECT_EQ(report.title, "Sistemska greška");
    const QStringList told = user.waitTexts();
    ASSERT_EQ(told.size(), 4);
    EXPECT_TRUE(told[0].startsWith("XML ne sadrži retke tablice")) << told[0].toStdString();
    EXPECT_EQ(told.mid(1), QStringList({"GREŠKA ==> chkHelix()",
                                        "Download datoteke sa http://update.kelo.example/pub/hr/test/tovix/"
                                        "zlib.dll -> zlib.dll",
                                        "Zatvaranje aplikacije ... "}));
    const QString log = from1250(readFile("c:\\q_5\\exe\\error_log_.txt"));
    EXPECT_TRUE(log.contains("Kod greške   :1924\r")) << log.toStdString();
    EXPECT_TRUE(log.contains("Naziv greške: Dodatak Helix nije instaliran.\r"));
}

TEST_F(Launcher, AScriptsErrorStaysOnTheMainWindowUntilAKey) {
    test::WebServer server;
    publish(server, "LPARAMETERS toConfig\nERROR 'Šifra ne postoji.'\n");
    const QString& shownWhileWaiting = pressAKeyAtTheEnd();
    EXPECT_EQ(downloader(sandbox.path("downloader")), LauncherEnd::Failed);
    EXPECT_EQ(shownWhileWaiting.trimmed(), "Šifra ne postoji.");
}

// An error in an event ends the script as its other errors do: the launcher reports it, and the error
// handler, which would report and log it as a system error, hears nothing of it. When the script has failed,
// what the release of its objects raises is not reported after its error.
TEST_F(Launcher, AnErrorInAnEventEndsTheScript) {
    const struct {
        const char* kind;
        const char* script;
        bool showsForm;
        const char* shown;
        bool writes; ///< whether the line that writes "dalje.txt" runs
    } cases[] = {
        {"in a form that the script shows", R"(LPARAMETERS toConfig
oForm = CREATEOBJECT("probni")
oForm.Show(1)
STRTOFILE("dalje", "dalje.txt")
DEFINE CLASS probni AS Form
    ADD OBJECT sat AS Timer WITH Interval = 20
    PROCEDURE sat.Timer
        THIS.Enabled = .F.
        ERROR "Šifra ne postoji."
    ENDPROC
ENDDEFINE
)",
         true, "Šifra ne postoji.", false},
        {"in the release of an object after the script's error", R"(LPARAMETERS toConfig
oZla = CREATEOBJECT("zla")
ERROR "Prva greška."
DEFINE CLASS zla AS Custom
    PROCEDURE Destroy
        STRTOFILE("dalje", "dalje.txt")
        ERROR "Druga greška."
    ENDPROC
ENDDEFINE
)",
         false, "Prva greška.", true},
    };
    for (const auto& [kind, script, showsForm, shown, writes] : cases) {
        SCOPED_TRACE(kind);
        test::WebServer server;
        publish(server, script);
        if (showsForm)
            user.whenShown([&](const test::Shown&) { QTest::qWait(300); });
        const QString& shownWhileWaiting = pressAKeyAtTheEnd();
        EXPECT_EQ(downloader(sandbox.path("downloader")), LauncherEnd::Failed);
        EXPECT_EQ(shownWhileWaiting.trimmed(), shown);
        EXPECT_FALSE(fileExists("c:\\q_5\\exe\\error_log_.txt"));
        EXPECT_EQ(fileExists("dalje.txt"), writes);
        mainWindow().Cls();
    }
}

// The sample upgrade makes the company's database, recomputes its cards and pictures its screens. Worked out
// by hand from the sample's documents: flour 100 at 0.80 and 50 at 0.86 cost 123.00, an average of 0.82, so
// that 30 sold leave 120 worth 98.40; sugar 200 at 0.95, 120 sold, leave 80 worth 76.00; oil 40 at 1.90.
TEST_F(Launcher, TheSampleUpgradeRecomputesTheCardsAndPicturesTheScreens) {
    test::WebServer server;
    publish(server, readFile(test::sourcePath("examples/upgrade_tovix.txt")));
    const QString pictures = sandbox.path("slike");
    qputenv("DEMO_SLIKE", pictures.toUtf8());
    const LauncherEnd end = downloader(sandbox.path("downloader"));
    qunsetenv("DEMO_SLIKE");
    EXPECT_EQ(end, LauncherEnd::Done);
    const auto rowsOf = [](const QString& table, const QStringList& fields) {
        execScript("SELECT 0\nUSE " + table + " AGAIN ALIAS _rows");
        const cursors::CursorPtr rows = cursors::cursorOf(Name("_rows"));
        QStringList out;
        for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
            QStringList values;
            for (const QString& field : fields) {
                const Value value = rows->value(rows->field(field));
                values << (value.isText()   ? value.text().trimmed()
                           : value.isDate() ? value.date().toString("yyyyMMdd")
                                            : value.number().toString());
            }
            out << values.join(u' ');
        }
        execScript("USE IN _rows");
        out.sort();
        return out;
    };
    execScript("OPEN DATABASE merka");
    EXPECT_EQ(rowsOf("gstanje", {"sifrasklad", "barkod", "stanje", "prosnab_"}),
              QStringList({"001 3850000000017 120.000 0.8200", "001 3850000000024 80.000 0.9500",
                           "002 3850000000031 40.000 1.9000"}));
    const QStringList card =
        rowsOf("robprom", {"sifrasklad", "barkod", "datdok", "nabavna_", "izlaz_nav", "stanje", "saldon"});
    EXPECT_TRUE(card.contains("001 3850000000017 20260203 0.8200 24.60 120.000 98.40"))
        << card.join('\n').toStdString();
    EXPECT_TRUE(card.contains("001 3850000000024 20260210 0.9500 114.00 80.000 76.00"))
        << card.join('\n').toStdString();
    // The upgrade gave every document its header.
    EXPECT_EQ(rowsOf("zaglavlj", {"sifrasklad", "ozndok", "brojdok"}),
              QStringList({"001 OT 1", "001 OT 2", "001 PR 1", "001 PR 2", "002 PR 1"}));
    for (const char* name : {"glavni", "artikli", "skladista", "dokumenti", "kartica"}) {
        const QImage picture(pictures + '/' + name + ".png");
        EXPECT_FALSE(picture.isNull()) << name;
        EXPECT_GT(picture.width(), 300) << name;
    }
}

// With a server named, the sample gives the server the tables of its screens, recomputed, and the screens
// work on them: psql reads the rows, and a row that a screen's data cursor adds takes the server's next key.
TEST_F(Launcher, TheSampleUpgradeMovesItsScreensToTheServer) {
    const QString server = test::freshPostgresDatabase();
    test::WebServer site;
    publish(site, readFile(test::sourcePath("examples/upgrade_tovix.txt")));
    qputenv("DEMO_SLIKE", sandbox.path("slike").toUtf8());
    qputenv("DEMO_POSTGRES", server.toUtf8());
    const LauncherEnd end = downloader(sandbox.path("downloader"));
    qunsetenv("DEMO_POSTGRES");
    qunsetenv("DEMO_SLIKE");
    EXPECT_EQ(end, LauncherEnd::Done);
    EXPECT_EQ(test::psql(server, "select sifra, rtrim(naziv), jmj from roba order by robaID"),
              "3850000000017|Brašno T-550, 1 kg|kom\n3850000000024|Šećer kristal, 1 kg|kom\n"
              "3850000000031|Ulje suncokretovo, 1 l|kom");
    EXPECT_EQ(test::psql(server,
                         "select ozndok, rtrim(brojdok), datdok, stanje, saldon, prosnab_ from robprom "
                         "where barkod = '3850000000017' order by datdok"),
              "PR|1|2026-01-05|100.000|80.00|0.8000\nPR|2|2026-01-20|150.000|123.00|0.8200\n"
              "OT|1|2026-02-03|120.000|98.40|0.8200");
    EXPECT_EQ(test::psql(server, "select count(*) from zaglavlj"), "5");
    for (const char* name : {"artikli", "skladista", "dokumenti", "kartica"})
        EXPECT_FALSE(QImage(sandbox.path("slike/") + name + ".png").isNull()) << name;

    // The documents screen's statement: a header's padded texts find its lines.
    execScript(R"(PUBLIC poHeaders, poLines
        poHeaders = crecursorRW("select * from zaglavlj order by zaglavljID", "zaglavljID", "zaglavlj", "vz")
        poLines = crecursorRW("select * from robprom where sifrasklad = ?vz.sifrasklad and ozndok = ?vz.ozndok " + ;
            "and brojdok = ?vz.brojdok", "robpromID", "robprom", "vl"))");
    EXPECT_EQ(cursors::cursorOf(Name("vl"))->recordCount(), 2);
    execScript(R"(SELECT vz
        APPEND BLANK
        REPLACE sifrasklad WITH "001", ozndok WITH "PR", brojdok WITH "3"
        TABLEUPDATE(.T., .T.))");
    EXPECT_EQ(
        test::psql(server,
                   "select zaglavljID, rtrim(brojdok) from zaglavlj where ozndok = 'PR' order by 1 desc "
                   "limit 1"),
        "6|3");
}

} // namespace
} // namespace kelo
