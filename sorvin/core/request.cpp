#include "sorvin/core/request.h"

#include "sorvin/core/error.h"

#include <algorithm>
#include <functional>

namespace sorvin {
namespace {

using namespace std::string_literals;

constexpr auto soapNamespace = "http://www.w3.org/2003/05/soap-envelope";
constexpr auto xopNamespace = "http://www.w3.org/2004/08/xop/include";
constexpr auto typesNamespace = "http://" SORVIN_CUSTOMS_HOST "/B2GService/types/v1.0.0#";
constexpr auto rootId = "<root.message@" SORVIN_ROOT_DOMAIN ">";
constexpr auto attachmentName = "b2c0f6b5-2957-4103-8b5b-2371c21af333-4";

std::string operationName(Action action) {
    switch (action) {
    case Action::echo: return "echo";
    case Action::listMsgBox: return "listMsgBox";
    case Action::listSentDocuments: return "listSentDocuments";
    case Action::getDocument: return "getDocument";
    case Action::getSentDocument: return "getSentDocument";
    case Action::acknowledge: return "acknowledge";
    case Action::sendDocument: break;
    }
    return "sendDocument";
}

std::string actionUri(Action action) {
    return "http://" SORVIN_CUSTOMS_HOST "/2010/B2GService/" + operationName(action);
}

std::string boundary(Action action) {
    return action == Action::echo ? "uuid:c3c55fd8-13d1-44ba-b6e4-32e02117090b"
                                  : "uuid:607209a7-1b4e-4d71-b56f-b976013398cf";
}

std::string delimiter(Action action) {
    return "--" + boundary(action);
}

/// Content with a line that begins with the delimiter would end its part early and could forge another.
void refuseDelimiterIn(std::string_view content, Action action) {
    const std::string line = delimiter(action);
    const std::boyer_moore_horspool_searcher searcher(line.begin(), line.end());
    for (auto at = content.begin(); (at = std::search(at, content.end(), searcher)) != content.end(); ++at) {
        if (at == content.begin() || at[-1] == '\n' || at[-1] == '\r')
            throw Error("The request's content holds the MIME boundary line");
    }
}

std::string characterData(TextView value) {
    std::string data;
    for (const char byte : toUtf8(value)) {
        switch (byte) {
        case '&': data += "&amp;"; break;
        case '<': data += "&lt;"; break;
        case '>': data += "&gt;"; break;
        default: data += byte;
        }
    }
    return data;
}

std::string envelope(Action action, const std::string& content) {
    const std::string operation = "ns2:" + operationName(action);
    std::string xml = "<soap:Envelope xmlns:soap=\""s + soapNamespace + "\"><soap:Body>";
    xml += "<" + operation + " xmlns:ns2=\"" + typesNamespace + "\">" + content + "</" + operation + ">";
    return xml + "</soap:Body></soap:Envelope>";
}

std::string lines(std::initializer_list<std::string> texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined.append(text).append("\r\n");
    return joined;
}

std::string rootPart(Action action, const std::string& content) {
    const std::string xml = envelope(action, content);
    refuseDelimiterIn(xml, action);
    return lines({
        delimiter(action),
        R"(Content-Type: application/xop+xml; charset=UTF-8; type="application/soap+xml"; action=")" +
            actionUri(action) + "\";",
        "Content-Transfer-Encoding: binary",
        "Content-ID: "s + rootId,
        "",
        xml,
    });
}

std::string closingLine(Action action) {
    return lines({delimiter(action) + "--"});
}

} // namespace

Request elementsRequest(Action action, const std::vector<Element>& elements) {
    std::string content;
    for (const auto& [name, value] : elements)
        content += "<" + std::string(name) + ">" + characterData(value) + "</" + std::string(name) + ">";
    return {action, rootPart(action, content) + closingLine(action)};
}

Request documentRequest(TextView document, std::string body) {
    constexpr Action action = Action::sendDocument;
    // Added, not assigned, so that the memory stays.
    body.clear();
    body += rootPart(action, "<xop:Include xmlns:xop=\""s + xopNamespace + "\" href=\"cid:" + attachmentName +
                                 "%40" SORVIN_ATTACHMENT_DOMAIN "\"/>");
    body += lines({
        delimiter(action),
        "Content-Type: application/octet-stream",
        "Content -Transfer - Encoding: Binary",
        "Content-ID: <"s + attachmentName + "@" SORVIN_ATTACHMENT_DOMAIN ">",
        "",
    });
    const std::string ending = "\r\n" + closingLine(action);
    const std::size_t documentStart = body.size();
    body.reserve(documentStart + document.size() + ending.size());
    appendAsBytes(document, body);
    refuseDelimiterIn(std::string_view(body).substr(documentStart), action);
    body += ending;
    return {action, std::move(body)};
}

std::vector<std::string> requestHeaders(const Request& request, const ServiceAddress& address) {
    const std::size_t requestLength = request.body.size();
    return {
        "POST " + address.path + " HTTP/1.1",
        R"(Content-Type: multipart/related; type="application/xop+xml"; boundary=")" +
            boundary(request.action) + R"("; start=")" + rootId +
            R"("; start-info="application/soap+xml"; action=")" + actionUri(request.action) + "\"",
        "Accept: */*",
        "User-Agent: Apache CXF 2.2.9",
        "cache -Control: no -cache",
        "Pragma: no -cache",
        "Host: " + address.host + ":" + address.port,
        "Connection: keep -alive",
        "Content-Length: " + std::to_string(requestLength),
    };
}

} // namespace sorvin
