/*
 * Runs downloads against a local web server and copies between sandbox folders, then compares both
 * the returned result and what is left on disk. The server sends raw replies, so a test can break
 * the HTTP framing or keep a connection open on purpose. Failures matter as much as successes
 * here: they must give the right result and leave no partial file.
 */
#include "platform/host/transfer.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "tests/support/child_process.h"
#include "tests/support/publisher.h"
#include "tests/support/session_test.h"

#include <QDir>

namespace kelo {
namespace {

using namespace std::chrono_literals;
using enum TransferResult;

class Transfer : public test::SessionTest {
protected:
    test::WebServer server;
};

TEST_F(Transfer, DownloadsThroughARedirection) {
    // The explicit length 4 keeps the leading zero byte, which would otherwise end the literal.
    // Repeated, it makes 2,000,000 bytes that any text conversion would damage.
    const QByteArray body = QByteArray("\0\xff\r\n", 4).repeated(500'000);
    server.serve("/new", body);
    // The redirection has a body of its own, which must not end up in the file.
    server.serveRaw("/old", "HTTP/1.1 302 Found\r\nLocation: /new\r\nContent-Length: 5\r\n\r\nmoved");
    EXPECT_EQ(download(server.address("/old"), "got.bin"), Done);
    EXPECT_TRUE(readFile("got.bin") == body);
}

TEST_F(Transfer, TakesTheBodyOutOfEachFraming) {
    // Framing bytes inside the data, and a chunk so large that it comes in many pieces.
    const QByteArray big = QByteArray("\r\n0\r\n\r\n\0", 8).repeated(150'000);
    const QByteArray head = "HTTP/1.1 200 OK\r\n";
    // Those that stay connected end by their framing alone.
    server.serveRaw("/chunks",
                    head + "Transfer-Encoding: chunked\r\n\r\n5;part=1\r\nhello\r\n" +
                        QByteArray::number(big.size(), 16) + "\r\n" + big + "\r\n0\r\nX-Sum: 1\r\n\r\n",
                    false);
    server.serveRaw("/continued", "HTTP/1.1 100 Continue\r\n\r\n" + head + "Content-Length: 5\r\n\r\nhello",
                    false);
    // With neither a length nor chunks, only the closed connection marks the end of the body.
    server.serveRaw("/closed", "HTTP/1.0 200 OK\r\n\r\n" + big);
    const std::pair<QString, QByteArray> cases[] = {
        {"/chunks", "hello" + big},
        {"/continued", "hello"},
        {"/closed", big},
    };
    for (const auto& [path, body] : cases) {
        // A reader that missed the end of the framing would wait on the open connection and return
        // Stalled after 5 seconds.
        EXPECT_EQ(download(server.address(path), "got", {.patience = 5s}), Done) << path.toStdString();
        // Compared inside EXPECT_TRUE so that a failure does not print over a megabyte of data.
        EXPECT_TRUE(readFile("got") == body) << path.toStdString();
    }
}

TEST_F(Transfer, AFailedDownloadLeavesNoFile) {
    const QByteArray head = "HTTP/1.1 200 OK\r\n";
    server.serveRaw("/short", head + "Content-Length: 9\r\n\r\nhalf");
    server.serveRaw("/chunks", head + "Transfer-Encoding: chunked\r\n\r\n4\r\nhalf\r\n");
    // The chunk announces 4 bytes but 7 follow, so the line end expected after "half" is not
    // there.
    server.serveRaw("/overrun", head + "Transfer-Encoding: chunked\r\n\r\n4\r\nhalfway\r\n0\r\n\r\n");
    // Two lengths that disagree: the 4 bytes sent would satisfy the first, yet the reply must not
    // pass as complete.
    server.serveRaw("/lengths", head + "Content-Length: 4\r\nContent-Length: 9\r\n\r\nhalf");
    server.serveRaw("/stalled", head + "Content-Length: 9\r\n\r\nhalf", false);
    server.serveRaw("/silent", {}, false);
    server.serve("/large", QByteArray(2000, 'x'));
    makeFolder("in");
    const std::pair<QString, TransferResult> cases[] = {
        {server.address("/missing"), TransferResult(404)},
        {server.address("/short"), CutOff},
        {server.address("/chunks"), CutOff},
        {server.address("/overrun"), CutOff},
        {server.address("/lengths"), CutOff},
        {server.address("/stalled"), Stalled},
        {server.address("/silent"), Stalled},
        {server.address("/large"), TooLarge},
        {"http://127.0.0.1:1/", Unreachable},
        {"file:///etc/passwd", BadAddress},
    };
    for (const auto& [address, result] : cases) {
        // Only the replies that stall wait out their patience, so theirs is short; the others get
        // 30 seconds so that a slow machine does not turn them into Stalled. The limit of 1000
        // bytes is half of what /large sends.
        const DownloadOptions options{.patience = result == Stalled ? 200ms : 30s, .maxBytes = 1000};
        EXPECT_EQ(download(address, "in\\got", options), result) << address.toStdString();
        // Looks at the whole folder, so a partial file under another name is noticed too.
        EXPECT_TRUE(QDir("in").isEmpty()) << address.toStdString();
    }
    EXPECT_EQ(download(server.address("/large"), "nowhere\\got"), CannotWrite);
}

TEST_F(Transfer, QuittingEndsADownloadThatWaits) {
    server.serveRaw("/silent", {}, false);
    // With an hour of patience, only the exception thrown from whileWaiting can end the test soon;
    // it has to travel out through download().
    const DownloadOptions options{.patience = 1h, .whileWaiting = [] { throw Quit(); }};
    EXPECT_THROW(download(server.address("/silent"), "got", options), Quit);
    EXPECT_FALSE(fileExists("got"));
}

TEST_F(Transfer, CopiesFilesAndTreesOverWhatIsThere) {
    makeFolder("c:\\from\\sub\\empty");
    makeFolder("c:\\to\\SUB");
    writeFile("c:\\from\\sub\\a.txt", "new");
    writeFile("c:\\to\\SUB\\A.TXT", "old");
    // The last argument forbids overwriting, and the target exists under a spelling that differs
    // only in case.
    EXPECT_EQ(copyFile("c:\\from\\sub\\a.txt", "c:\\to\\sub\\a.txt", false), CannotWrite);
    EXPECT_EQ(copyFolder("c:\\from", "c:\\to"), Done);
    EXPECT_EQ(readFile("c:\\to\\SUB\\A.TXT"), "new");
    EXPECT_TRUE(folderExists("c:\\to\\SUB\\empty"));

    // The target lies inside the source, so the copy must not go on to copy its own output without
    // end.
    EXPECT_EQ(copyFolder("c:\\from", "c:\\from\\sub\\inside"), Done);
    // Copying a file onto itself must succeed without emptying it first; the next line reads the
    // content back.
    EXPECT_EQ(copyFile("c:\\from\\sub\\a.txt", "c:\\from\\sub\\a.txt"), Done);
    EXPECT_EQ(readFile("c:\\from\\sub\\a.txt"), "new");
    EXPECT_EQ(copyFile("c:\\from", "c:\\x"), NoSource);
    EXPECT_EQ(copyFolder("c:\\none", "c:\\x"), NoSource);
}

TEST_F(Transfer, ACopyOrADownloadThatTheDiskCannotHoldFailsAndLeavesTheEarlierFile) {
    makeFolder("c:\\to");
    // Smaller than a write buffer, and larger.
    for (const qint64 size : {10'000, 3'000'000}) {
        SCOPED_TRACE(size);
        writeFile("c:\\from.bin", QByteArray(size, 'n'));
        server.serve("/from.bin", QByteArray(size, 'n'));
        writeFile("c:\\to\\copied.bin", "earlier");
        writeFile("c:\\to\\downloaded.bin", "earlier");
        {
            // In this process: a download runs in a thread, which a forked process could not start.
            const test::FileSizeLimit fullDisk(4'000);
            EXPECT_EQ(copyFile("c:\\from.bin", "c:\\to\\copied.bin"), CannotWrite);
            EXPECT_EQ(download(server.address("/from.bin"), "c:\\to\\downloaded.bin"), CannotWrite);
        }
        // Read after the limit is lifted; the old content must have survived both failures.
        EXPECT_EQ(readFile("c:\\to\\copied.bin"), "earlier");
        EXPECT_EQ(readFile("c:\\to\\downloaded.bin"), "earlier");
        // Hidden files are listed too, so that a temporary file left behind shows up.
        EXPECT_EQ(QDir(nativePath("c:\\to")).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"copied.bin", "downloaded.bin"}));
    }
}

} // namespace
} // namespace kelo
