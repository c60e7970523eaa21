#pragma once

#include "sorvin/core/endpoint.h"
#include "sorvin/core/request_body.h"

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
    RequestBody body;
};

// Both fail when the content holds the line that separates the package's parts. The document must outlive
// the request.
Request elementsRequest(Action action, const std::vector<Element>& elements);
Request documentRequest(TextView document);

/// The request line and the header lines.
std::vector<std::string> requestHeaders(const Request& request, const ServiceAddress& address);

} // namespace sorvin
