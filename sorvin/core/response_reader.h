#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace sorvin {

/// Takes the body out of an HTTP response whose bytes come in pieces of any size. It does no input or output,
/// passes over interim (1xx) responses and pays no heed to the final status.
class ResponseReader {
public:
    ResponseReader();
    ~ResponseReader();

    /// Fails when the bytes are not HTTP. Whatever follows a complete response is ignored.
    void feed(std::string_view bytes);

    bool isComplete() const;

    /// Says that no more bytes will come, and gives the body. Fails when the response is cut short.
    std::string finish();

private:
    class Parser;
    std::unique_ptr<Parser> parser;
    std::string unparsed;
    int interimResponses = 0;
};

} // namespace sorvin
