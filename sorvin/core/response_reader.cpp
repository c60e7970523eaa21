#include "sorvin/core/response_reader.h"

#include "sorvin/core/error.h"

#include <utility>

#include <boost/beast/http/basic_parser.hpp>

namespace sorvin {
namespace {

namespace http = boost::beast::http;
using boost::beast::error_code;
using boost::beast::string_view;

constexpr std::uint32_t longestHead = 64 * 1024;
/// As text it takes twice as much, which is all that a COM string holds.
constexpr std::uint64_t longestBody = 1'000'000'000;
/// The most memory that is set aside on the server's word alone.
constexpr std::uint64_t longestReservation = 128 * 1024 * 1024;
constexpr int mostInterimResponses = 16;

Error malformed(const std::string& reason) {
    return Error("The response is not valid HTTP: " + reason);
}

} // namespace

/// Keeps the status of one message, and passes its body on.
class ResponseReader::Parser : public http::basic_parser<false> {
public:
    explicit Parser(ResponseText& body) : body(body) {
        header_limit(longestHead);
        body_limit(longestBody);
    }

    bool isInterim() const { return status / 100 == 1; }

private:
    void on_response_impl(int code, string_view, int, error_code&) override { status = code; }

    void on_body_init_impl(const boost::optional<std::uint64_t>& length, error_code&) override {
        if (length)
            body.expect(std::min(*length, longestReservation));
    }

    std::size_t on_body_impl(string_view piece, error_code&) override {
        body.append({piece.data(), piece.size()});
        return piece.size();
    }

    std::size_t on_chunk_body_impl(std::uint64_t, string_view piece, error_code& error) override {
        return on_body_impl(piece, error);
    }

    void on_request_impl(http::verb, string_view, string_view, int, error_code&) override {}
    void on_field_impl(http::field, string_view, string_view, error_code&) override {}
    void on_header_impl(error_code&) override {}
    void on_chunk_header_impl(std::uint64_t, string_view, error_code&) override {}
    void on_finish_impl(error_code&) override {}

    ResponseText& body;
    int status = 0;
};

ResponseReader::ResponseReader(ResponseText& body) : body(body), parser(std::make_unique<Parser>(body)) {}

ResponseReader::~ResponseReader() = default;

void ResponseReader::feed(std::string_view bytes) {
    // Most of a body is parsed where it lies; only what the parser cannot take yet is kept.
    if (!unparsed.empty())
        bytes = unparsed.append(bytes);
    std::string_view rest = bytes;
    error_code error;
    while (!rest.empty() && !error && !isComplete()) {
        rest.remove_prefix(parser->put(boost::asio::buffer(rest.data(), rest.size()), error));
        if (parser->is_done() && parser->isInterim()) {
            if (++interimResponses > mostInterimResponses)
                throw malformed("too many interim responses");
            parser = std::make_unique<Parser>(body);
        }
    }
    if (error && error != http::error::need_more)
        throw malformed(error.message());
    // Beast limits the head, but would wait for ever for the end of a chunk's size line or of the trailer.
    if (error && rest.size() > longestHead)
        throw malformed("a line is too long");
    unparsed = rest;
}

bool ResponseReader::isComplete() const {
    return parser->is_done();
}

void ResponseReader::finish() {
    // Only a body that declares no length of its own ends with the connection.
    if (!isComplete() &&
        !(parser->is_header_done() && parser->need_eof() && !parser->chunked() && !parser->content_length()))
        throw Error("The response is cut short");
}

} // namespace sorvin
