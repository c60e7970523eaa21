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

std::string frmHTTP::doEcho(TextView message) {
    return doRequest(elementsRequest(Action::echo, {{"Msg", message}}));
}

std::string frmHTTP::dolistMsgBox(TextView CorId, TextView AckStatus) {
    auto elements = listElements(CorId);
    elements.push_back({"AckStatus", AckStatus});
    return doRequest(elementsRequest(Action::listMsgBox, elements));
}

std::string frmHTTP::dolistSentDocuments(TextView CorId) {
    return doRequest(elementsRequest(Action::listSentDocuments, listElements(CorId)));
}

std::string frmHTTP::dogetDocument(TextView DocUuid) {
    return requestByUuid(Action::getDocument, DocUuid);
}

std::string frmHTTP::dogetSentDocument(TextView DocUuid) {
    return requestByUuid(Action::getSentDocument, DocUuid);
}

std::string frmHTTP::doacknowledge(TextView DocUuid) {
    return requestByUuid(Action::acknowledge, DocUuid);
}

std::string frmHTTP::dosendDocument(TextView DocData) {
    return doRequest(documentRequest(DocData));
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

std::string frmHTTP::requestByUuid(Action action, TextView DocUuid) {
    auto elements = traderElements();
    elements.push_back({"DocUuid", DocUuid});
    return doRequest(elementsRequest(action, elements));
}

std::string frmHTTP::doRequest(const Request& request) {
    const ServiceAddress address{toUtf8(protocol), toUtf8(host), toUtf8(port), toUtf8(path)};
    certPending = true;
    return client.post(address, requestHeaders(request, address), request.body,
                       {.identity = [this] { return HTTPClient_ClientCertificate(); },
                        .pkcs1PaddingOnly = chosenKeyNeedsPkcs1Padding()});
}

} // namespace sorvin
