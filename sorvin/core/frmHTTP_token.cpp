#include "sorvin/core/frmHTTP.h"

#include "sorvin/core/token_identity.h"

#include <utility>

namespace sorvin {
namespace {

std::int16_t to16Bits(std::ptrdiff_t number) {
    if (!std::in_range<std::int16_t>(number))
        throw OverflowError();
    return static_cast<std::int16_t>(number);
}

std::int16_t fromZero(std::int16_t countedFromOne) {
    return to16Bits(countedFromOne - 1);
}

TextView keyUsageWord(const TokenCertificate& certificate) {
    if (certificate.hasNonRepudiation())
        return u"NonRepudiation";
    return certificate.hasKeyEncipherment() ? u"KeyEncipherment" : u"";
}

} // namespace

bool frmHTTP::doSetup() {
    try {
        setPKCS11dll(pkcs11Dll);
        openPKCS11Storage();
        SetActiveSlot(1);
        doSetSSLCertificate(1);
        SetPin(u"");
        OpenSession();
        Login();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void frmHTTP::doUnSetup() {
    // A session keeps its module loaded, so the storage can go first.
    storage.close();
    const auto closing = std::exchange(session, nullptr);
    if (!closing)
        return;
    try {
        closing->logout();
    } catch (...) {
        closing->close();
        throw;
    }
    closing->close();
}

Text frmHTTP::getSlots() const {
    Text list;
    for (int index = 0, count = storage.slotCount(); index < count; ++index) {
        const SlotInfo slot = storage.slot(index);
        list += slot.description + (slot.tokenPresent ? u" (token present)" : u" (no token)") + u"\r\n";
    }
    return list;
}

std::int16_t frmHTTP::getSlotCount() const {
    return to16Bits(storage.slotCount());
}

void frmHTTP::OpenSession() {
    if (const auto earlier = std::exchange(session, storage.openSession(fromZero(activeSlot))))
        earlier->close();
}

bool frmHTTP::IsPinNeeded() const {
    return storage.slot(fromZero(activeSlot)).pinNeeded;
}

void frmHTTP::Login() {
    if (!session)
        throw Error("No token session is open");
    session->login(pin.get());
}

Text frmHTTP::doGetCertificates() const {
    const auto all = certificates();
    Text list;
    for (std::int16_t index = 0, count = to16Bits(std::ssize(all)); index < count; ++index)
        list.append(keyUsageWord(all[index])).append(u"\r");
    return list;
}

std::vector<TokenCertificate> frmHTTP::certificates() const {
    return session ? session->certificates() : std::vector<TokenCertificate>();
}

TokenCertificate frmHTTP::chosenCertificate() const {
    if (certIndex == 0)
        throw Error("The server asks for a client certificate, and none is chosen");
    const std::int16_t index = fromZero(certIndex);
    const auto all = certificates();
    if (index < 0 || index >= std::ssize(all))
        throw Error("There is no certificate " + std::to_string(certIndex) + " in an open token session");
    return all[index];
}

bool frmHTTP::chosenKeyNeedsPkcs1Padding() const {
    try {
        return session && TokenIdentity::needsPkcs1Padding(*session, chosenCertificate());
    } catch (const Error&) {
        // A bad choice is a failure only once the server asks for the certificate.
        return false;
    }
}

std::unique_ptr<TokenIdentity> frmHTTP::HTTPClient_ClientCertificate() {
    if (std::exchange(certPending, 0) != 1)
        return nullptr;
    return std::make_unique<TokenIdentity>(session, chosenCertificate());
}

} // namespace sorvin
