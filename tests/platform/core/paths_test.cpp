/*
 * Checks that Windows paths in any case lead to the files of a sandbox that keeps drive C under
 * drives/c.
 */
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

using PathsTest = test::SessionTest;

TEST_F(PathsTest, WindowsSpellingFindsFilesInAnyCase) {
    makeFolder("C:\\Q_5\\Podaci");
    writeFile("c:\\q_5\\PODACI\\Roba.dbf", "x");
    const QString native = sandbox.path("drives/c/Q_5/Podaci/Roba.dbf");
    ASSERT_TRUE(QFile::exists(native));
    // No drive means C, extra .. steps stop at the root, and a relative path starts at the
    // sandbox.
    for (const char* path : {"\\Q_5\\podaci\\ROBA.DBF", "c:\\..\\..\\q_5\\x\\..\\podaci/roba.dbf",
                             "DRIVES\\c\\q_5\\podaci\\roba.dbf"})
        EXPECT_EQ(nativePath(path), native);
    EXPECT_EQ(findFile("roba.dbf", {"d:\\nema", "c:\\q_5\\podaci"}), native);
    EXPECT_EQ(test::errorOf([] { writeFile("d:\\nema\\a.txt", "x"); }).number, errors::writeFailed);
}

} // namespace
} // namespace kelo
