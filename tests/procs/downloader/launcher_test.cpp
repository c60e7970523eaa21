#include "procs/downloader/launcher.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/script/script.h"
#include "platform/ui/main_window.h"
#include "tests/support/publisher.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

class Launcher : public test::ScreenTest {};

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
    const test::Signer publisher;
    const QByteArray script = "LPARAMETERS toConfig\nERROR 'Šifra ne postoji.'\n";
    test::WebServer server;
    server.serve("/upgrade_tovix.txt", script);
    server.serve("/upgrade_tovix.txt.minisig", publisher.sign("upgrade_tovix.txt", script));
    writeFile("downloader.pub", publisher.publicKey());
    writeFile("zlib.dll", "present");
    writeFile("downloader.xml",
              QString("<data><curconf><upgscriptsrcpath>%1</upgscriptsrcpath></curconf></data>")
                  .arg(server.address("/upgrade_tovix.txt"))
                  .toUtf8());
    QString shownWhileWaiting;
    user.whenWaiting([&](const test::Shown&) {
        shownWhileWaiting = mainWindow().printedText();
        user.type(" ");
    });
    EXPECT_EQ(downloader(sandbox.path("downloader")), LauncherEnd::Failed);
    EXPECT_EQ(shownWhileWaiting.trimmed(), "Šifra ne postoji.");
}

} // namespace
} // namespace kelo
