// Verification of update packages: a package comes with a detached Ed25519 signature in a file named
// like the package with ".sig" appended (the raw 64-byte signature over the whole file, as
// `openssl pkeyutl -sign -rawin` writes it), checked against the PEM public key of the installation.
#pragma once

#include <QString>

namespace telvora {

inline constexpr auto kReleaseKeyFile = "release-key.pem";

enum class SignatureCheck { Valid, NoSignature, BadSignature, NoKey, Unreadable };

SignatureCheck verifyPackage(const QString& packagePath, const QString& publicKeyPemPath);

// The signature file of a package.
QString signaturePath(const QString& packagePath);

// Words for the console line of a failed check.
QString describe(SignatureCheck check);

}  // namespace telvora
