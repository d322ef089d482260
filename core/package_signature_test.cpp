/*
 * Walks one package through the signature verdicts: unsigned, signed, keyless, altered, signed by
 * another key, and a truncated signature.
 */
#include "package_signature.h"

#include "packages.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvora;

TEST(PackageSignature, OnlyAnUnalteredPackageSignedByTheReleaseKeyPasses) {
    QTemporaryDir tmp;
    test::TestKey release, other;
    const QString key = tmp.filePath("release-key.pem");
    const QString pkg = tmp.filePath("Telvora_db_upgrade.zip");
    test::writeFile(key, release.publicPem());
    test::writeFile(pkg, "package bytes");

    EXPECT_EQ(verifyPackage(pkg, key), SignatureCheck::NoSignature);
    ASSERT_TRUE(release.signFile(pkg));
    EXPECT_EQ(verifyPackage(pkg, key), SignatureCheck::Valid);
    EXPECT_EQ(verifyPackage(pkg, tmp.filePath("none.pem")), SignatureCheck::NoKey);

    test::writeFile(pkg, "package bytes, altered");
    // The signature still in place belonged to the old bytes.
    EXPECT_EQ(verifyPackage(pkg, key), SignatureCheck::BadSignature);

    test::writeFile(pkg, "package bytes");
    ASSERT_TRUE(other.signFile(pkg));
    // The bytes are restored, but the signature now comes from a key other than the installed one.
    EXPECT_EQ(verifyPackage(pkg, key), SignatureCheck::BadSignature);

    // A signature file not 64 bytes long fails before any verification.
    test::writeFile(signaturePath(pkg), "short");
    EXPECT_EQ(verifyPackage(pkg, key), SignatureCheck::BadSignature);
}
