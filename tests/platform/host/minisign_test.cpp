/*
 * Checks which verdict verify() gives when the content, file name, signature or key differs from
 * what was signed. Both tests start from the one signature the fixture makes and alter copies of
 * it.
 */
#include "platform/host/minisign.h"

#include "tests/support/publisher.h"
#include "tests/support/session_test.h"

namespace kelo::minisign {
namespace {

class Minisign : public test::SessionTest {
protected:
    // Must stay the first member, since key and signature are made from it.
    const test::Signer publisher;
    const QByteArray key = publisher.publicKey();
    const QByteArray content = "? 'upgrade'\n";
    const QByteArray signature = publisher.sign("a.txt", content);
};

TEST_F(Minisign, AcceptsOnlyWhatTheKeySignedUnderThatName) {
    using enum Verdict;
    EXPECT_EQ(verify(content, "a.txt", signature, key), Genuine);
    EXPECT_EQ(verify(content, "a.txt", QByteArray(signature).replace("\n", "\r\n"), key), Genuine);
    EXPECT_EQ(verify(content, "a.txt", publisher.sign("a.txt", content, {"-l"}), key), Genuine);

    EXPECT_EQ(verify(content + ' ', "a.txt", signature, key), Altered);
    EXPECT_EQ(verify(content, "b.txt", signature, key), OtherFile);
    // The comment now names b.txt, but it is itself signed, so the edit counts as Altered and not
    // as OtherFile.
    EXPECT_EQ(verify(content, "b.txt", QByteArray(signature).replace("file:a", "file:b"), key), Altered);
    EXPECT_EQ(verify(content, "", publisher.sign("a.txt", content, {"-t", "no name"}), key), OtherFile);
    EXPECT_EQ(verify(content, "a.txt", signature, test::Signer().publicKey()), OtherKey);
    EXPECT_EQ(verify(content, "a.txt", key, key), BadSignature);
    EXPECT_EQ(verify(content, "a.txt", signature, {}), BadKey);
}

TEST_F(Minisign, RefusesEveryCutOrChangedSignature) {
    // No signature covers the first line, a free comment, so changes before its end are let
    // through.
    const qsizetype signedPart = signature.indexOf('\n');
    // Leaves out the last base64 digit, part of whose bits carry no data, with its padding and
    // newline.
    const qsizetype padding = signature.size() - qstrlen("A==\n");
    for (qsizetype i = 0; i < padding; ++i) {
        EXPECT_NE(verify(content, "a.txt", signature.first(i), key), Verdict::Genuine) << i;
        QByteArray changed = signature;
        changed[i] = static_cast<char>(changed[i] ^ 0x20);
        EXPECT_TRUE(i < signedPart || verify(content, "a.txt", changed, key) != Verdict::Genuine) << i;
    }
}

} // namespace
} // namespace kelo::minisign
