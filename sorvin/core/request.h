#pragma once

#include "sorvin/core/endpoint.h"
#include "sorvin/core/text.h"

#include <vector>

/// What B2GService reads: SOAP 1.2 envelopes in XOP packages, under a fixed head.
/// The stray blanks in some header lines are what the service has always been sent. Do not tidy them.
namespace sorvin {

enum class Action {
    echo,
    listMsgBox,
    listSentDocuments,
    getDocument,
    getSentDocument,
    acknowledge,
    sendDocument
};

/// A child of the operation's element.
struct Element {
    std::string_view name;
    TextView value;
};

struct Request {
    Action action;
    std::string body;
};

// Both fail when the content holds the line that separates the package's parts. The document is converted at
// once: the caller's handlers run during the request, and may change the caller's text.
Request elementsRequest(Action action, const std::vector<Element>& elements);
/// The body is written into `room`, whose memory may be left from an earlier one.
Request documentRequest(TextView document, std::string room = {});

/// The request line and the header lines.
std::vector<std::string> requestHeaders(const Request& request, const ServiceAddress& address);

} // namespace sorvin
