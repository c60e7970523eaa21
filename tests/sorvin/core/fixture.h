/*
 * Gives the client tests a form, the rig's settings and short ways to send a request. A test
 * usually logs in on one of two PKCS#11 modules and then calls ask, which aims the form at a named
 * peer and returns the response's bytes. The simulated card reader is a global that the tests
 * share with the module.
 */
#pragma once

#include "sorvin/core/error.h"
#include "sorvin/core/frmHTTP.h"
#include "tests/sorvin/rig/card_reader.h"

#include <gmock/gmock.h>

// The statement runs in a lambda that captures by reference, so it can use the test's locals.
// Another exception type, or a message without the reason, fails the expectation.
#define EXPECT_REFUSED(statement, reason)                                                                    \
    EXPECT_THAT([&] { statement; }, testing::ThrowsMessage<sorvin::Error>(testing::HasSubstr(reason)))

namespace sorvin {

/// A response's bytes, as they came.
struct ResponseBytes final : ResponseText {
    void expect(std::size_t length) override { bytes.reserve(length); }
    void append(std::string_view piece) override { bytes += piece; }

    std::string bytes;
};

/// The response to `request(TextView, ResponseText&)`, a member of the form.
inline std::string answer(frmHTTP& form, auto request, TextView input = u"") {
    ResponseBytes response;
    (form.*request)(input, response);
    return response.bytes;
}

// A missing setting throws while the fixture is being built, so a test run outside the rig fails
// at once with this explanation.
inline Text rigSetting(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value)
        throw std::logic_error(name + " is not set: run these tests through ctest, which starts their rig");
    return fromUtf8(value);
}

/// A client inside the rig of tests/sorvin/rig.
class ClientTest : public testing::Test {
protected:
    static constexpr TextView pin = u"štipaljka7";
    // The numbers are positions counted from one, so authority is 5 and 6 is the first that does
    // not exist.
    enum Certificate : std::int16_t { signer = 1, clerk, curve, unrestricted, authority };

    // Clears faults and counts that an earlier test left in the global.
    ClientTest() { cardReader = {}; }

    static void openSession(frmHTTP& client, const Text& module) {
        client.setPKCS11dll(module);
        client.openPKCS11Storage();
        client.SetActiveSlot(1);
        client.OpenSession();
    }

    static void logIn(frmHTTP& client, const Text& module) {
        openSession(client, module);
        client.SetPin(pin);
        client.Login();
        client.doSetSSLCertificate(signer);
    }

    static void aim(frmHTTP& client, const std::string& peer, TextView path, TextView host = u"127.0.0.1") {
        client.doSetServiceData(peer == "plain" ? u"http" : u"https", host, rigSetting("PORT_" + peer), path,
                                u"");
    }

    std::string ask(const std::string& peer, TextView path, TextView host = u"127.0.0.1") {
        aim(form, peer, path, host);
        return answer(form, &frmHTTP::doEcho);
    }

    const Text softToken = rigSetting("SOFTHSM_MODULE");
    const Text smartCard = rigSetting("CARD_READER_MODULE");
    frmHTTP form;
};

} // namespace sorvin
