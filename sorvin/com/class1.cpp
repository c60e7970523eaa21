#include "sorvin/core/error.h"
#include "sorvin/core/frmHTTP.h"

#include <utility>

#include "sorvin/com/class1.h"
#include "sorvin/com/dispatch.h"
#include "sorvin/com/session_object.h"
#include "sorvin/com/window.h"

namespace sorvin::com {
namespace {

/// The form with the two things that only COM's side of it has.
struct Form : frmHTTP {
    Form() : frmHTTP({.whileWaiting = pumpMessages}) {}

    /// A new reference, or null. Callers get the same object for as long as the session is the same.
    ITokenSession* shareSession() {
        const auto current = doGetClientSession();
        if (!current)
            return nullptr;
        if (current.get() != sharedSession) {
            sessionObject = newSessionObject(current);
            sharedSession = current.get();
        }
        sessionObject->AddRef();
        return sessionObject.get();
    }

    Window window;

private:
    Reference<ITokenSession> sessionObject;
    const TokenSession* sharedSession = nullptr;
};

class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag(flag) { flag = true; }
    ~RaisedFlag() { flag = false; }

private:
    bool& flag;
};

VARIANT_BOOL toBoolean(bool value) {
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

/// Converts arguments, results and failures between COM and the form; it has no logic of its own.
class Class1 final : public DualObject<_Class1, IID__Class1> {
public:
    STDMETHODIMP get_status(BSTR* value) override {
        return call([&] { required(value) = newString(status); });
    }

    STDMETHODIMP put_status(BSTR value) override {
        return call([&] { status = view(value); });
    }

    STDMETHODIMP ShowForm() override {
        return call([&] { form().window.show(); });
    }

    STDMETHODIMP Hide() override {
        return call([&] { form().window.hide(); });
    }

    STDMETHODIMP doSetup(VARIANT_BOOL* tlResCode, VARIANT* result) override {
        return call(result, [&] { required(tlResCode) = toBoolean(form().doSetup()); });
    }

    STDMETHODIMP setPKCS11dll(BSTR certpkcs11dll, VARIANT* result) override {
        return call(result, [&] { form().setPKCS11dll(view(certpkcs11dll)); });
    }

    STDMETHODIMP openPKCS11Storage(VARIANT* result) override {
        return call(result, [&] { form().openPKCS11Storage(); });
    }

    STDMETHODIMP getSlots(VARIANT* tcSlots, VARIANT* result) override {
        return call(result, [&] { store(tcSlots, form().getSlots()); });
    }

    STDMETHODIMP getSlotCount(short* result) override {
        return call([&] { required(result) = form().getSlotCount(); });
    }

    STDMETHODIMP getSlotInfo(short tnSlotIdx, VARIANT* tcInfo, VARIANT* result) override {
        return call(result, [&] { store(tcInfo, form().getSlotInfo(tnSlotIdx)); });
    }

    STDMETHODIMP SetActiveSlot(short SlotIndex, VARIANT* result) override {
        return call(result, [&] { form().SetActiveSlot(SlotIndex); });
    }

    STDMETHODIMP OpenSession(VARIANT* result) override {
        return call(result, [&] { form().OpenSession(); });
    }

    STDMETHODIMP IsPinNeeded(VARIANT_BOOL* result) override {
        return call([&] { required(result) = toBoolean(form().IsPinNeeded()); });
    }

    STDMETHODIMP SetPin(BSTR pin, VARIANT* result) override {
        return call(result, [&] { form().SetPin(view(pin)); });
    }

    STDMETHODIMP Login(VARIANT* result) override {
        return call(result, [&] { form().Login(); });
    }

    STDMETHODIMP GetPin(BSTR* result) override {
        return call([&] { required(result) = newString(form().GetPin()); });
    }

    STDMETHODIMP doUnSetup(VARIANT* result) override {
        return call(result, [&] { takeForm()->doUnSetup(); });
    }

    STDMETHODIMP doGetClientSession(ITokenSession** RetVal, VARIANT* result) override {
        return call(result, [&] {
            ITokenSession*& variable = required(RetVal);
            const Reference<IUnknown> earlier(std::exchange(variable, form().shareSession()));
        });
    }

    STDMETHODIMP GetCertificates(BSTR* RetVal, VARIANT* result) override {
        return call(result, [&] { store(RetVal, form().doGetCertificates()); });
    }

    STDMETHODIMP SetSSLCertificate(short* CertIdx, VARIANT* result) override {
        return call(result, [&] { form().doSetSSLCertificate(required(CertIdx)); });
    }

    STDMETHODIMP doEcho(BSTR* statustxt, BSTR* restxt) override {
        return request(restxt, [&](ResponseText& response) { form().doEcho(view(statustxt), response); });
    }

    STDMETHODIMP dolistMsgBox(BSTR* CorId, BSTR* AckStatus, BSTR* restxt) override {
        return request(restxt, [&](ResponseText& response) {
            form().dolistMsgBox(view(CorId), view(AckStatus), response);
        });
    }

    STDMETHODIMP dogetDocument(BSTR* DocUuid, BSTR* restxt) override {
        return request(restxt,
                       [&](ResponseText& response) { form().dogetDocument(view(DocUuid), response); });
    }

    STDMETHODIMP doacknowledge(BSTR* DocUuid, BSTR* restxt) override {
        return request(restxt,
                       [&](ResponseText& response) { form().doacknowledge(view(DocUuid), response); });
    }

    STDMETHODIMP dolistSentDocuments(BSTR* CorId, BSTR* restxt) override {
        return request(restxt,
                       [&](ResponseText& response) { form().dolistSentDocuments(view(CorId), response); });
    }

    STDMETHODIMP dogetSentDocument(BSTR* DocUuid, BSTR* restxt) override {
        return request(restxt,
                       [&](ResponseText& response) { form().dogetSentDocument(view(DocUuid), response); });
    }

    STDMETHODIMP dosendDocument(BSTR* DocData, BSTR* restxt) override {
        return request(restxt,
                       [&](ResponseText& response) { form().dosendDocument(view(DocData), response); });
    }

    STDMETHODIMP doSetTraderData(BSTR tcTraderId, BSTR tcAppId, BSTR tcTraderAppId) override {
        return call([&] { form().doSetTraderData(view(tcTraderId), view(tcAppId), view(tcTraderAppId)); });
    }

    STDMETHODIMP doSetServiceData(BSTR tcProtocol, BSTR* tcHost, BSTR tcPort, BSTR tcpath,
                                  BSTR tcPKCS11dll) override {
        return call([&] {
            form().doSetServiceData(view(tcProtocol), view(tcHost), view(tcPort), view(tcpath),
                                    view(tcPKCS11dll));
        });
    }

    STDMETHODIMP Class_Initialize() override {
        return call([&] { heldForm = std::make_unique<Form>(); });
    }

    STDMETHODIMP Class_Terminate() override {
        return call([&] { terminate(); });
    }

private:
    ~Class1() override {
        try {
            terminate();
        } catch (const std::exception&) {
            // The token is closed all the same, and nobody is left to tell.
        }
    }

    void terminate() {
        if (heldForm)
            takeForm()->doUnSetup();
    }

    Form& form() {
        if (!heldForm)
            throw Error("The client is closed; call Class_Initialize to use it again");
        return *heldForm;
    }

    std::unique_ptr<Form> takeForm() {
        form();
        return std::move(heldForm);
    }

    /// The caller's message handlers run during a request, and are refused when they call in.
    HRESULT call(const auto& body) {
        const auto self = keepAlive();
        return guarded(IID__Class1, [&] {
            if (requestInProgress)
                throw Error("A request is in progress");
            body();
        });
    }

    /// For the members whose result is an empty Variant.
    HRESULT call(VARIANT* result, const auto& body) {
        if (result)
            VariantInit(result);
        return call(body);
    }

    HRESULT request(BSTR* restxt, const auto& send) {
        return call([&] {
            BSTR& variable = required(restxt);
            const RaisedFlag inProgress(requestInProgress);
            StringOfBytes response;
            send(response);
            replace(variable, response.release());
        });
    }

    static void store(auto* target, TextView text) {
        auto& variable = required(target);
        replace(variable, newString(text));
    }

    Text status;
    std::unique_ptr<Form> heldForm = std::make_unique<Form>();
    bool requestInProgress = false;
};

} // namespace

Reference<_Class1> newClass1() {
    return Reference<_Class1>(new Class1);
}

} // namespace sorvin::com
