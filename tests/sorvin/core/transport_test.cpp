/*
 * Sends requests from the form to the rig's peers and checks the TLS handshake, the response and
 * the refusals. The peer's name picks the port and so the server's behaviour, while the path picks
 * the answer; /who replies with the certificate holder and the protocol version. Most handshake
 * tests log in first, because a trusted peer demands a certificate. Requests refused for their
 * content are checked against the server's own count of connections.
 */
#include "tests/sorvin/core/fixture.h"

namespace sorvin {
namespace {

using namespace std::literals;
using Transport = ClientTest;

TEST_F(Transport, TokenSignsTheHandshakeWithTheChosenKey) {
    logIn(form, softToken);
    for (const auto& [certificate, holder] :
         {std::pair{signer, "signer"s}, {clerk, "clerk"}, {curve, "curve"}}) {
        form.doSetSSLCertificate(certificate);
        EXPECT_EQ(ask("trusted", u"/who"), holder + " TLSv1.3");
        EXPECT_EQ(ask("tls12", u"/who", u"localhost"), holder + " TLSv1.2");
    }
}

// The simulated card refuses the raw RSA mechanism. TLS 1.3 requires PSS signatures from an RSA
// key, so signer falls back to TLS 1.2, whereas the elliptic-curve key needs no raw RSA and keeps
// TLS 1.3.
TEST_F(Transport, CardWithoutBareRsaKeepsToTls12) {
    logIn(form, smartCard);
    EXPECT_EQ(ask("trusted", u"/who"), "signer TLSv1.2");
    form.doSetSSLCertificate(curve);
    EXPECT_EQ(ask("trusted", u"/who"), "curve TLSv1.3");
}

TEST_F(Transport, CertificateIsOfferedOncePerRequest) {
    logIn(form, softToken);
    EXPECT_EQ(ask("late", u"/ask-twice"), "signer, then nobody");
    // A new request may offer the certificate again, although the one before had used up its
    // offer.
    EXPECT_EQ(ask("late", u"/ask-once"), "signer");
}

TEST_F(Transport, CertificateIsNeededOnlyWhenTheServerAsks) {
    EXPECT_EQ(ask("incurious", u"/who"), "nobody TLSv1.3");
    EXPECT_EQ(ask("plain", u"/who"), "nobody plain");
    EXPECT_REFUSED(ask("trusted", u"/who"), "none is chosen");
}

// Each step removes one obstacle to reach the next. Signing is still set to fail when authority is
// chosen, so the missing private key must be noticed before signing is tried.
TEST_F(Transport, UnusableCertificateIsExplained) {
    openSession(form, smartCard);
    form.doSetSSLCertificate(signer);
    EXPECT_REFUSED(ask("trusted", u"/who"), "is the user logged in?");
    form.Login();
    cardReader.signingFails = true;
    EXPECT_REFUSED(ask("trusted", u"/who"), "The token cannot sign: no token is in the slot");
    form.doSetSSLCertificate(authority);
    EXPECT_REFUSED(ask("trusted", u"/who"), "no private key");
    form.doSetSSLCertificate(6);
    EXPECT_REFUSED(ask("trusted", u"/who"), "no certificate 6");
}

TEST_F(Transport, KeyIsSoughtAgainAfterALogout) {
    logIn(form, softToken);
    EXPECT_EQ(ask("trusted", u"/who"), "signer TLSv1.3");
    // The logout goes through the session and not through the form, so a key found earlier must
    // not be trusted to be usable still.
    form.doGetClientSession()->logout();
    EXPECT_REFUSED(ask("trusted", u"/who"), "is the user logged in?");
    form.Login();
    EXPECT_EQ(ask("trusted", u"/who"), "signer TLSv1.3");
}

TEST_F(Transport, BadServerCertificateIsRefused) {
    // With a certificate at hand, the refusals below can come only from the server's side.
    logIn(form, softToken);
    EXPECT_REFUSED(ask("untrusted", u"/who"), "unable to get local issuer certificate");
    EXPECT_REFUSED(ask("expired", u"/who"), "certificate has expired");
    // The same peer is reached by name and then by address, since the two are matched by different
    // checks.
    EXPECT_REFUSED(ask("misnamed", u"/who", u"localhost"), "hostname mismatch");
    EXPECT_REFUSED(ask("misnamed", u"/who"), "IP address mismatch");
    // Trust in a root does not excuse it from the rules.
    EXPECT_REFUSED(ask("lapsed", u"/who"), "certificate has expired");
    EXPECT_REFUSED(ask("unsigning", u"/who"), "invalid CA certificate");
}

TEST_F(Transport, BodyIsReturnedWholeWhateverItsStatusOrFraming) {
    EXPECT_EQ(ask("incurious", u"/fault"), "<Fault/>");
    // The body is 100,002 bytes long, and its first and last letters show that neither end is
    // lost.
    EXPECT_EQ(ask("incurious", u"/chunked"), "a" + std::string(100'000, 'b') + "c");
    aim(form, "incurious", u"/impatient");
    EXPECT_EQ(answer(form, &frmHTTP::dosendDocument, Text(8'000'000, u'x')), "too large");
}

TEST_F(Transport, CutResponseIsAnError) {
    EXPECT_REFUSED(ask("incurious", u"/cut"), "cut short");
    EXPECT_REFUSED(ask("plain", u"/cut"), "cut short");
}

TEST_F(Transport, StalledServerIsGivenUpWhileTheCallerKeepsRunning) {
    int turns = 0;
    // The time limit is set at construction, hence a client of its own. Counting more than two
    // turns shows that the callback runs repeatedly during the wait.
    frmHTTP hasty({.limit = 300ms, .whileWaiting = [&] { ++turns; }});
    aim(hasty, "incurious", u"/stall");
    EXPECT_REFUSED(answer(hasty, &frmHTTP::doEcho), "did not answer in time");
    EXPECT_GT(turns, 2);
}

TEST_F(Transport, UnsafeRequestFailsBeforeAnythingIsSent) {
    // The count includes the connection that asks for it. If the refused requests open none, the
    // second reading is exactly one higher.
    const int connections = std::stoi(ask("plain", u"/connections"));
    const Text port = rigSetting("PORT_plain");
    const struct {
        Text protocol, host, port, path;
        const char* reason;
    } addresses[] = {
        {u"http", u"127.0.0.1\r\nX: y", port, u"/who", "line break"},
        {u"http", u"127.0.0.1", port + u"\n", u"/who", "line break"},
        {u"http", u"127.0.0.1", port, u"/who\r", "line break"},
        {u"http", u"127.0.0.1\0.example"s, port, u"/who", "null character"},
        {u"http", u"", port, u"/who", "host is empty"},
        {u"http", u"127.0.0.1", u"70000", u"/who", "port must be"},
        {u"ftp", u"127.0.0.1", port, u"/who", "protocol must be"},
    };
    for (const auto& address : addresses) {
        form.doSetServiceData(address.protocol, address.host, address.port, address.path, u"");
        EXPECT_REFUSED(answer(form, &frmHTTP::doEcho), address.reason);
    }

    aim(form, "plain", u"/who");
    const Text boundaryLine = u"--uuid:607209a7-1b4e-4d71-b56f-b976013398cf";
    // The documents place the boundary around position 65,536. With 65,533 letters and a
    // two-character line break it starts at 65,535 and straddles the mark; with 65,535 letters and
    // one line feed it starts exactly on it.
    const Text slice(65'536, u'x');
    const std::pair<Text, const char*> documents[] = {
        {boundaryLine, "boundary"},
        {u"a" + boundaryLine + u"\r\n" + boundaryLine + u"--", "boundary"},
        {slice.substr(3) + u"\r\n" + boundaryLine, "boundary"},
        {slice.substr(1) + u"\n" + boundaryLine, "boundary"},
        {slice + slice + u"\r" + boundaryLine, "boundary"},
        {u"čaj Ж", "U+0416 at position 5"},
        {slice + u"čaj Ж", "U+0416 at position 65541"},
    };
    // Positions count from one across the whole document: Ж is the fifth character, or 65,536 + 5
    // = 65,541 after the slice.
    for (const auto& refused : documents)
        EXPECT_REFUSED(answer(form, &frmHTTP::dosendDocument, refused.first), refused.second);
    EXPECT_REFUSED(answer(form, &frmHTTP::dogetDocument, u"\n" + boundaryLine), "boundary");
    // Half of a surrogate pair, which has no meaning alone.
    EXPECT_REFUSED(answer(form, &frmHTTP::doEcho, Text(1, 0xD800)), "not valid Unicode");
    EXPECT_EQ(std::stoi(ask("plain", u"/connections")), connections + 1);

    // A boundary counts only at the start of a line. In the second text an extra hyphen precedes
    // it, though the boundary itself begins at position 65,536. These are really sent, so they
    // come after the connections are counted.
    for (const Text& harmless : {u"inside a line " + boundaryLine, slice.substr(2) + u"\n-" + boundaryLine})
        EXPECT_NO_THROW(answer(form, &frmHTTP::dosendDocument, harmless));
}

TEST(Endpoint, EmptyPortIsTheUsualOne) {
    const ServiceAddress address{"HTTPS", "h", "", "/x"};
    EXPECT_EQ(address.url(), "HTTPS://h:/x");
    // The port is found although the protocol is in capitals, and the address keeps its empty port
    // as written.
    EXPECT_EQ(endpointOf(address).port, 443);
}

} // namespace
} // namespace sorvin
