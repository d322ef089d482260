// Verification of update packages: a package comes with a detached Ed25519 signature in a file named
// like the package with ".sig" appended (the raw 64-byte signature over the whole file, as
// `openssl pkeyutl -sign -rawin` writes it), checked against the PEM public key of the installation.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace telvora {

inline constexpr auto kReleaseKeyFile = "release-key.pem";

enum class SignatureCheck { Valid, NoSignature, BadSignature, NoKey, Unreadable };

// Reads the package through a mapping of the file, so its size never lands on the heap.
SignatureCheck verifyPackage(const QString& packagePath, const QString& publicKeyPemPath);
// Verifies bytes the caller holds against a signature file: the launcher checks and then unpacks the
// very same bytes, so a package replaced on disk in between is never unpacked unverified.
SignatureCheck verifyBytes(QByteArrayView data, const QString& signatureFile, const QString& publicKeyPemPath);

// The signature file of a package.
QString signaturePath(const QString& packagePath);

// Words for the console line of a failed check.
QString describe(SignatureCheck check);

}  // namespace telvora
