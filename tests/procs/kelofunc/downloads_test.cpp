/*
 * Covers downloading a file, copying files and folders, and the offer to install the add-on when
 * its object cannot be made. The user driver is given its answers before each call that shows a
 * message or box, and the wait texts are compared afterwards.
 */
#include "procs/kelofunc/downloads.h"

#include "platform/core/files.h"
#include "platform/script/script.h"
#include "platform/ui/wait.h"
#include "tests/support/publisher.h"
#include "tests/support/screen_driver.h"

#include <QDesktopServices>

namespace kelo {
namespace {

class Downloads : public test::ScreenTest {};

// Takes over https links while it lives and records their paths, so no real browser starts.
class Browser : public QObject {
    Q_OBJECT

public:
    Browser() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }
    // Qt calls this by the name given to setUrlHandler, which is why it must be invokable.
    Q_INVOKABLE void open(const QUrl& url) { opened.append(url.path()); }

    QStringList opened;
};

TEST_F(Downloads, AFailureIsShownWithItsCodeAndLeavesNoEarlierFile) {
    const test::WebServer server;
    writeFile("a.txt", "earlier");
    user.pressAnyKey();
    EXPECT_EQ(downloadFile(server.address("/a"), "a.txt"), 404);
    const QString notice = "Download datoteke sa " + server.address("/a") + " -> a.txt";
    EXPECT_EQ(user.waitTexts(),
              QStringList({notice, "GREŠKA download :404" + notice + " download nije moguće izvršiti ! "}));
    EXPECT_FALSE(fileExists("a.txt"));
}

TEST_F(Downloads, CopiesAlwaysOverwrite) {
    makeFolder("from");
    writeFile("a", "new");
    writeFile("from\\b", "old");
    // The .F. does not prevent overwriting: from\b becomes "new" before the folder is copied.
    EXPECT_EQ(execScript("RETURN CopyFile('a', 'from\\b', .F.) + CopyDirectory('from', 'to')"), Value(0));
    EXPECT_EQ(readFile("to\\b"), "new");
    EXPECT_EQ(user.waitTexts(),
              QStringList({"Kopiranje datoteka a->from\\b ...", "Kopiranje foldera  from->to ..."}));
    EXPECT_EQ(waitText(), "");
    EXPECT_EQ(execScript("o = NewMY()\nRETURN o.CopyFile('none', 'b', .T.)"), Value(2));
}

TEST_F(Downloads, WithoutTheAddOnItsInstallerIsOffered) {
    const Browser browser;
    // An Init that returns .F. yields no object, which stands for an absent add-on.
    execScript("DEFINE CLASS Helix AS Custom\nPROCEDURE Init\nRETURN .F.\nENDDEFINE");
    const test::Shown& offer = user.whenShown([&](const test::Shown&) {
        user.screenshot("add_on_offer");
        user.type("{Esc}");
    });
    EXPECT_EQ(chkHelix(), -1);
    EXPECT_EQ(offer.title, "Poruka");
    EXPECT_EQ(offer.text.count("\n\t"), 4);
    user.answerByKeys("{Esc}");
    EXPECT_TRUE(NewMY().isNull());
    EXPECT_TRUE(browser.opened.isEmpty());

    // Esc gave a null and opened nothing; Enter returns 0 and opens the installer's link.
    user.answerByKeys("{Enter}");
    EXPECT_EQ(NewMY(), Value(0));
    EXPECT_EQ(browser.opened, QStringList{"/upgrade/HelixSetup.msi"});
    EXPECT_EQ(test::errorOf([] { CopyFile("a", "b"); }).number, errors::notAnObject);
}

} // namespace
} // namespace kelo

#include "downloads_test.moc"
