/*
 * Feeds raw HTTP responses to a ResponseReader and compares the body it passes on, or the reason
 * it refuses. bodyOf stands in for the connection: it hands over the bytes in pieces of a given
 * size and then reports the end. The tests cover split input, truncation and malformed or
 * unbounded input.
 */
#include "sorvin/core/response_reader.h"

#include "tests/sorvin/core/fixture.h"

namespace sorvin {
namespace {

const std::string ok = "HTTP/1.1 200 OK\r\n";
const std::string chunkedHead = ok + "Transfer-Encoding: chunked\r\n\r\n";

std::string bodyOf(std::string_view response, std::size_t pieceSize = 4096) {
    ResponseBytes body;
    ResponseReader reader(body);
    // finish matters as much as the bytes: a body without a length ends there, and a truncated
    // response is found out.
    for (std::size_t at = 0; at < response.size(); at += pieceSize)
        reader.feed(response.substr(at, pieceSize));
    reader.finish();
    return body.bytes;
}

TEST(ResponseReader, FindsTheBodyHoweverTheBytesAreSplit) {
    // In the chunked case A means ten bytes, four digits, a line break and four digits, so that
    // inner line break is data. What follows a stated length is dropped.
    const std::pair<std::string, std::string> cases[] = {
        {ok + "Content-Length: 3\r\n\r\nabcsurplus", "abc"},
        {ok + "Content-Length: 0\r\n\r\n", ""},
        {"HTTP/1.1 204 No Content\r\n\r\n", ""},
        {"HTTP/1.0 200 OK\r\n\r\nuntil the end", "until the end"},
        {chunkedHead + "2;note=x\r\nab\r\nA\r\n0123\r\n6789\r\n0\r\nTrailer: y\r\n\r\n", "ab0123\r\n6789"},
        {"HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 1\r\n\r\nx", "x"},
    };
    for (const auto& [response, body] : cases) {
        for (std::size_t pieceSize = 1; pieceSize <= response.size(); ++pieceSize)
            EXPECT_EQ(bodyOf(response, pieceSize), body) << response << " in pieces of " << pieceSize;
    }
}

TEST(ResponseReader, NoticesACutAtAnyByte) {
    for (const std::string& response :
         {ok + "Connection: close\r\nContent-Length: 3\r\n\r\nabc",
          "HTTP/1.1 100 Continue\r\n\r\n" + chunkedHead + "3\r\nabc\r\n0\r\n\r\n"}) {
        // Stops one byte short of the whole response, and starts with no bytes at all.
        for (std::size_t length = 0; length < response.size(); ++length)
            EXPECT_REFUSED(bodyOf(response.substr(0, length)), "cut short") << length;
    }
}

TEST(ResponseReader, RefusesWhatIsNotHttpOrWouldNeverEnd) {
    // Each interim response is valid by itself; a hundred without a final one are refused.
    std::string interim;
    for (int count = 0; count < 100; ++count)
        interim += "HTTP/1.1 102 Processing\r\n\r\n";
    for (const std::string& response : {
             std::string("SSH-2.0-server\r\n\r\n"),
             ok + "Content-Length: -1\r\n\r\n",
             ok + "Content-Length: 99999999999\r\n\r\n",
             ok + "Long: " + std::string(100'000, 'x'),
             chunkedHead + "zz\r\n",
             chunkedHead + "1;" + std::string(100'000, 'x'),
             interim,
         })
        EXPECT_REFUSED(bodyOf(response), "not valid HTTP") << response.substr(0, 80);
}

} // namespace
} // namespace sorvin
