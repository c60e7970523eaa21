/*
 * Checks that SET_HELP_FILE copies the configured help file to a folder of the user and points the
 * setting at the copy. The copy is replaced when the source is from a later day, not when it is
 * only hours newer, and a missing source turns help off.
 */
#include "procs/kelofunc/user_folder.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

class HelpFile : public test::SessionTest {
protected:
    /// What the chosen file holds after the configured one was written at that moment.
    static QByteArray helpAfterWriting(const QByteArray& content, const QDateTime& moment) {
        QFile file("pomoc.chm");
        // Written without a buffer, because data flushed after the time was set would change the
        // modification time again.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        file.write(content);
        file.setFileTime(moment, QFile::FileModificationTime);
        settings().helpFile = file.fileName();
        SET_HELP_FILE();
        return readFile(settings().helpFile);
    }
};

TEST_F(HelpFile, IsCopiedToTheUsersFolderAndRenewedByTheDay) {
    const QDateTime morning(QDate(2024, 3, 7), QTime(8, 0));
    EXPECT_EQ(helpAfterWriting("first", morning), "first");
    EXPECT_EQ(helpAfterWriting("same day", morning.addSecs(3600)), "first");
    EXPECT_EQ(helpAfterWriting("next day", morning.addDays(1)), "next day");
    const QString copy = settings().helpFile;
    EXPECT_TRUE(copy.endsWith("\\Kelo\\Q_5\\pomoc.chm"));
    EXPECT_TRUE(nativePath(copy).startsWith(sandbox.path()));

    // The setting already names the copy, so a further call must leave it as it is.
    SET_HELP_FILE();
    EXPECT_EQ(settings().helpFile, copy);
    EXPECT_TRUE(settings().help);

    settings().helpFile = "none.chm";
    SET_HELP_FILE();
    EXPECT_FALSE(settings().help);
}

} // namespace
} // namespace kelo
