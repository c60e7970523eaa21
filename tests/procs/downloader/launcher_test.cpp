#include "procs/downloader/launcher.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/main_window.h"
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

// The sample upgrade makes the company's database, recomputes its cards and pictures its screens. The stock
// is worked out by hand from the sample's documents: 100 + 50 - 30, 200 - 120, and 40 received.
TEST_F(Launcher, TheSampleUpgradeRecomputesTheCardsAndPicturesTheScreens) {
    test::WebServer server;
    publish(server, readFile(test::sourcePath("examples/upgrade_tovix.txt")));
    const QString pictures = sandbox.path("slike");
    qputenv("DEMO_SLIKE", pictures.toUtf8());
    const LauncherEnd end = downloader(sandbox.path("downloader"));
    qunsetenv("DEMO_SLIKE");
    EXPECT_EQ(end, LauncherEnd::Done);
    execScript("OPEN DATABASE merka\nSELECT 0\nUSE gstanje AGAIN ALIAS zaliha");
    const cursors::CursorPtr stock = cursors::cursorOf(Name("zaliha"));
    QStringList rows;
    for (stock->goTop(); !stock->isPastLast(); stock->skip())
        rows << stock->value(stock->field("sifrasklad")).text() + ' ' +
                    stock->value(stock->field("barkod")).text() + ' ' +
                    stock->value(stock->field("stanje")).number().toString();
    rows.sort();
    EXPECT_EQ(rows, QStringList({"001 3850000000017 120.000", "001 3850000000024 80.000",
                                 "002 3850000000031 40.000"}));
    for (const char* name : {"artikli", "skladista", "kartica"}) {
        const QImage picture(pictures + '/' + name + ".png");
        EXPECT_FALSE(picture.isNull()) << name;
        EXPECT_GT(picture.width(), 300) << name;
    }
}

} // namespace
} // namespace kelo
