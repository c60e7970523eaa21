#pragma once

#include "sorvin/core/response_text.h"

#include <memory>
#include <string>

namespace sorvin {

/// Takes the body out of an HTTP response whose bytes come in pieces of any size, and hands it on as it
/// comes. It does no input or output, passes over interim (1xx) responses and pays no heed to the final
/// status.
class ResponseReader {
public:
    explicit ResponseReader(ResponseText& body);
    ~ResponseReader();

    /// Fails when the bytes are not HTTP. Whatever follows a complete response is ignored.
    void feed(std::string_view bytes);

    bool isComplete() const;

    /// Says that no more bytes will come. Fails when the response is cut short.
    void finish();

private:
    class Parser;
    ResponseText& body;
    std::unique_ptr<Parser> parser;
    std::string unparsed;
    int interimResponses = 0;
};

} // namespace sorvin
