#pragma once

#include "sorvin/core/http_client.h"
#include "sorvin/core/request.h"
#include "sorvin/core/secret.h"
#include "sorvin/core/token_storage.h"

namespace sorvin {

class TokenIdentity;

/// The state and the work of the customs client, free of COM and of windows. Failures are thrown as `Error`.
/// It serves one call at a time: `Patience::whileWaiting` must not call back into it.
class frmHTTP {
public:
    explicit frmHTTP(Patience patience = {}) : client(std::move(patience)) {}

    // Settings. They are only stored; a bad one fails the call that needs it.

    void doSetServiceData(TextView tcProtocol, TextView tcHost, TextView tcPort, TextView tcpath,
                          TextView tcPKCS11dll);
    void doSetTraderData(TextView tcTraderId, TextView tcAppId, TextView tcTraderAppId);

    // The token.

    /// The whole set-up at once: the module of `doSetServiceData`, first slot, first certificate, empty PIN.
    /// False when a step fails; the steps before it stay done.
    bool doSetup();
    /// Closes the session and the storage, also when the logout fails and is thrown.
    void doUnSetup();

    void setPKCS11dll(TextView modulePath) { storage.setModulePath(modulePath); }
    void openPKCS11Storage() { storage.open(); }

    /// A line per slot, each ended by CR LF.
    Text getSlots() const;
    std::int16_t getSlotCount() const;
    /// `index` counts from 0.
    Text getSlotInfo(std::int16_t index) const { return storage.slot(index).description; }
    /// `number` counts from 1.
    void SetActiveSlot(std::int16_t number) { activeSlot = number; }

    /// Closes the earlier session once the new one is open.
    void OpenSession();
    std::shared_ptr<TokenSession> doGetClientSession() const { return session; }

    bool IsPinNeeded() const;
    void SetPin(TextView text) { pin.set(text); }
    TextView GetPin() const { return pin.get(); }
    void Login();

    /// A line per certificate of the session's token, naming its key usage and ended by CR alone.
    Text doGetCertificates() const;
    /// `number` is a line of that list, counted from 1.
    void doSetSSLCertificate(std::int16_t number) { certIndex = number; }

    // The requests. Each hands the body of the response to `response` as it arrives; the caller keeps it
    // only when the request succeeds.

    void doEcho(TextView message, ResponseText& response);
    void dolistMsgBox(TextView CorId, TextView AckStatus, ResponseText& response);
    void dolistSentDocuments(TextView CorId, ResponseText& response);
    void dogetDocument(TextView DocUuid, ResponseText& response);
    void dogetSentDocument(TextView DocUuid, ResponseText& response);
    void doacknowledge(TextView DocUuid, ResponseText& response);
    void dosendDocument(TextView DocData, ResponseText& response);

private:
    std::vector<TokenCertificate> certificates() const;
    TokenCertificate chosenCertificate() const;
    bool chosenKeyNeedsPkcs1Padding() const;
    std::unique_ptr<TokenIdentity> HTTPClient_ClientCertificate();

    std::vector<Element> traderElements() const;
    std::vector<Element> listElements(TextView CorId) const;
    void requestByUuid(Action action, TextView DocUuid, ResponseText& response);
    void doRequest(const Request& request, ResponseText& response);

    HTTPClient client;
    TokenStorage storage;

    std::shared_ptr<TokenSession> session;
    /// 1 while the request in progress has not yet handed over its certificate.
    std::int16_t certPending = 0;
    std::int16_t activeSlot = 0;
    std::int16_t certIndex = 0;
    Text pkcs11Dll;
    Secret<Text> pin;

    Text protocol;
    Text host;
    Text port;
    Text path;

    Text appId;
    Text traderId;
    Text traderAppId;

    /// The memory of the last document's body, for the next.
    std::string documentRoom;
};

} // namespace sorvin
