/*
 * Drives the form through the life of a PKCS#11 token: naming a module, opening the storage,
 * choosing a slot, opening a session, logging in and closing. Tests that need faults or counts use
 * the simulated card reader, whose global state they set or read directly; the others use the
 * software token. Where the form's state alone proves little, a request to a peer shows which
 * certificate is really in use.
 */
#include "tests/sorvin/core/fixture.h"

namespace sorvin {
namespace {

using Token = ClientTest;

TEST_F(Token, SlotsAreListedFromZeroAndChosenFromOne) {
    form.setPKCS11dll(smartCard);
    form.openPKCS11Storage();
    EXPECT_EQ(form.getSlotCount(), 3);
    EXPECT_EQ(form.getSlots(),
              u"Čitač 11 (token present)\r\nČitač 12 (no token)\r\nČitač 13 (token present)\r\n");
    EXPECT_EQ(form.getSlotInfo(1), u"Čitač 12");
    EXPECT_REFUSED(form.getSlotInfo(3), "no slot 3");
    // With no slot chosen the number is 0, which becomes index -1.
    EXPECT_REFUSED(form.OpenSession(), "no slot -1");

    form.SetActiveSlot(2);
    EXPECT_FALSE(form.IsPinNeeded());
    EXPECT_REFUSED(form.OpenSession(), "no token is in the slot");
    form.SetActiveSlot(3);
    EXPECT_TRUE(form.IsPinNeeded());
    form.OpenSession();
    // The lowest 16-bit number has no predecessor, so turning it into an index from zero
    // overflows.
    form.SetActiveSlot(-32768);
    EXPECT_THROW(form.OpenSession(), OverflowError);
}

TEST_F(Token, CertificatesAreNamedByTheirKeyUsage) {
    EXPECT_EQ(form.doGetCertificates(), u"");
    openSession(form, softToken);
    // Five certificates give five entries, each ended by a carriage return; the last three are
    // empty.
    EXPECT_EQ(form.doGetCertificates(), u"NonRepudiation\rKeyEncipherment\r\r\r\r");
}

TEST_F(Token, StorageNeedsARealModule) {
    // The maths library loads but exports no PKCS#11 entry point, so it gets further than the
    // missing file.
    for (const auto& [path, reason] : {std::pair{u"", "No PKCS#11 module is named"},
                                       {u"/nowhere/token.so", "Cannot load /nowhere/token.so"},
                                       {u"libm.so.6", "is not a PKCS#11 module"}}) {
        form.setPKCS11dll(path);
        EXPECT_REFUSED(form.openPKCS11Storage(), reason);
        EXPECT_REFUSED(form.getSlots(), "not open");
    }
}

TEST_F(Token, WrongPinIsRefusedEvenAfterTheRightOne) {
    EXPECT_REFUSED(form.Login(), "No token session");
    logIn(form, softToken);
    // Repeating the right PIN succeeds, yet it must not let the wrong one through afterwards.
    form.Login();
    form.SetPin(u"pogrešan");
    EXPECT_REFUSED(form.Login(), "the PIN is wrong");
    EXPECT_EQ(form.GetPin(), u"pogrešan");
}

TEST_F(Token, QuickSetupUsesTheFirstCertificateAndThePinPad) {
    form.doSetServiceData(u"", u"", u"", u"", smartCard);
    form.SetPin(u"ignored");
    ASSERT_TRUE(form.doSetup());
    // The typed PIN is discarded because this token reports a PIN pad; the simulated reader
    // supplies the right one itself.
    EXPECT_EQ(form.GetPin(), u"");
    EXPECT_THAT(ask("trusted", u"/who"), testing::StartsWith("signer"));
}

TEST_F(Token, FailedQuickSetupKeepsItsEarlierSteps) {
    form.doSetServiceData(u"", u"", u"", u"", softToken);
    form.SetPin(pin);
    EXPECT_FALSE(form.doSetup());
    // Only the PIN and the login are repeated. That the request then succeeds as signer shows that
    // the session and the choice of certificate outlasted the failure.
    form.SetPin(pin);
    form.Login();
    EXPECT_EQ(ask("trusted", u"/who"), "signer TLSv1.3");
}

TEST_F(Token, SecondSessionClosesTheFirstEvenWhenACallerHoldsIt) {
    logIn(form, smartCard);
    const auto first = form.doGetClientSession();
    form.OpenSession();
    // Two sessions were opened and one closed. The pointer held here keeps the object alive but
    // not its session.
    EXPECT_EQ(cardReader.openSessions, 1);
    EXPECT_REFUSED(first->login(pin), "session is closed");
    EXPECT_THAT(ask("trusted", u"/who"), testing::StartsWith("signer"));
}

TEST_F(Token, EverythingIsClosedWhenTheLogoutFails) {
    logIn(form, smartCard);
    const auto held = form.doGetClientSession();
    cardReader.logoutFails = true;
    EXPECT_REFUSED(form.doUnSetup(), "Cannot log out");
    // The logout error is reported, but only after the session is closed and the module finalised.
    EXPECT_EQ(cardReader.openSessions, 0);
    EXPECT_FALSE(cardReader.initialised);
    EXPECT_EQ(form.doGetClientSession(), nullptr);
}

TEST_F(Token, ModuleStaysUpUntilItsLastClientCloses) {
    frmHTTP other;
    other.setPKCS11dll(smartCard);
    other.openPKCS11Storage();
    openSession(form, smartCard);
    // C_Finalize ends the module for the whole process, so the first client to leave must not call
    // it while another is still using it.
    other.doUnSetup();
    EXPECT_NE(form.doGetCertificates(), u"");
    form.doUnSetup();
    EXPECT_FALSE(cardReader.initialised);
}

} // namespace
} // namespace sorvin
