#include "sorvin/core/frmHTTP.h"

#include "sorvin/core/tls_setup.h"

namespace sorvin {

void frmHTTP::doSetServiceData(TextView tcProtocol, TextView tcHost, TextView tcPort, TextView tcpath,
                               TextView tcPKCS11dll) {
    protocol = tcProtocol;
    host = tcHost;
    port = tcPort;
    path = tcpath;
    pkcs11Dll = tcPKCS11dll;
}

void frmHTTP::doSetTraderData(TextView tcTraderId, TextView tcAppId, TextView tcTraderAppId) {
    traderId = tcTraderId;
    appId = tcAppId;
    traderAppId = tcTraderAppId;
}

void frmHTTP::doEcho(TextView message, ResponseText& response) {
    doRequest(elementsRequest(Action::echo, {{"Msg", message}}), response);
}

void frmHTTP::dolistMsgBox(TextView CorId, TextView AckStatus, ResponseText& response) {
    auto elements = listElements(CorId);
    elements.push_back({"AckStatus", AckStatus});
    doRequest(elementsRequest(Action::listMsgBox, elements), response);
}

void frmHTTP::dolistSentDocuments(TextView CorId, ResponseText& response) {
    doRequest(elementsRequest(Action::listSentDocuments, listElements(CorId)), response);
}

void frmHTTP::dogetDocument(TextView DocUuid, ResponseText& response) {
    requestByUuid(Action::getDocument, DocUuid, response);
}

void frmHTTP::dogetSentDocument(TextView DocUuid, ResponseText& response) {
    requestByUuid(Action::getSentDocument, DocUuid, response);
}

void frmHTTP::doacknowledge(TextView DocUuid, ResponseText& response) {
    requestByUuid(Action::acknowledge, DocUuid, response);
}

void frmHTTP::dosendDocument(TextView DocData, ResponseText& response) {
    Request request = documentRequest(DocData, std::move(documentRoom));
    // Fresh memory is slow to come by, and documents are sent one after another.
    const auto keepRoom = [&] { documentRoom = std::move(request.body); };
    try {
        doRequest(request, response);
    } catch (...) {
        keepRoom();
        throw;
    }
    keepRoom();
}

std::vector<Element> frmHTTP::traderElements() const {
    return {{"AppId", appId}, {"TraderId", traderId}, {"TraderAppId", traderAppId}};
}

std::vector<Element> frmHTTP::listElements(TextView CorId) const {
    auto elements = traderElements();
    if (!CorId.empty())
        elements.push_back({"CorId", CorId});
    return elements;
}

void frmHTTP::requestByUuid(Action action, TextView DocUuid, ResponseText& response) {
    auto elements = traderElements();
    elements.push_back({"DocUuid", DocUuid});
    doRequest(elementsRequest(action, elements), response);
}

void frmHTTP::doRequest(const Request& request, ResponseText& response) {
    const ServiceAddress address{toUtf8(protocol), toUtf8(host), toUtf8(port), toUtf8(path)};
    certPending = 1;
    client.post(address, requestHeaders(request, address), request.body,
                {.identity = [this] { return HTTPClient_ClientCertificate(); },
                 .pkcs1PaddingOnly = chosenKeyNeedsPkcs1Padding()},
                response);
}

} // namespace sorvin
