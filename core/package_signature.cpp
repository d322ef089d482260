/*
 * Verifies a package against its detached Ed25519 signature with OpenSSL. verifyPackage maps the
 * package and hands the bytes to verifyBytes, which loads and checks the PEM key first, then reads
 * the 64-byte signature, then runs a one-shot verification; the first failure decides the result.
 * Unique pointers with the deleters below free every OpenSSL object on each return path.
 */
#include "package_signature.h"

#include <QFile>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace telvora {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};

constexpr int kEd25519SignatureSize = 64;
constexpr qint64 kMaxSmallFile = 64 * 1024;  // a PEM key is a few hundred bytes

}  // namespace

QString signaturePath(const QString& packagePath) { return packagePath + QStringLiteral(".sig"); }

SignatureCheck verifyBytes(QByteArrayView data, const QString& signatureFile, const QString& publicKeyPemPath) {
    QFile keyFile(publicKeyPemPath);
    // A key file over 64 KiB is refused before reading, which also keeps the int cast of its size
    // below in range.
    if (!keyFile.open(QIODevice::ReadOnly) || keyFile.size() > kMaxSmallFile) return SignatureCheck::NoKey;
    const QByteArray pem = keyFile.readAll();
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // A readable key of any other algorithm counts as no usable key.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return SignatureCheck::NoKey;

    QFile sigFile(signatureFile);
    if (!sigFile.open(QIODevice::ReadOnly)) return SignatureCheck::NoSignature;
    // The size is checked before reading so an oversized file is never loaded; the second check
    // catches a read that returns fewer bytes.
    if (sigFile.size() != kEd25519SignatureSize) return SignatureCheck::BadSignature;
    const QByteArray signature = sigFile.readAll();
    if (signature.size() != kEd25519SignatureSize) return SignatureCheck::BadSignature;

    // Ed25519 signs the message whole, not a digest: the caller hands the bytes (mapped, for a package).
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    // No digest is passed: Ed25519 is used only in this one-shot form.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return SignatureCheck::BadSignature;
    const int ok = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                    size_t(signature.size()), reinterpret_cast<const unsigned char*>(data.data()),
                                    size_t(data.size()));
    // Anything but 1 from EVP_DigestVerify, an error included, counts as a mismatch.
    return ok == 1 ? SignatureCheck::Valid : SignatureCheck::BadSignature;
}

SignatureCheck verifyPackage(const QString& packagePath, const QString& publicKeyPemPath) {
    QFile package(packagePath);
    if (!package.open(QIODevice::ReadOnly)) return SignatureCheck::Unreadable;
    if (package.size() == 0) return verifyBytes({}, signaturePath(packagePath), publicKeyPemPath);
    // The mapping lives as long as `package`, which stays open until verifyBytes returns.
    const uchar* data = package.map(0, package.size(), QFileDevice::MapPrivateOption);
    if (!data) return SignatureCheck::Unreadable;
    return verifyBytes(QByteArrayView(data, package.size()), signaturePath(packagePath), publicKeyPemPath);
}

QString describe(SignatureCheck check) {
    switch (check) {
    case SignatureCheck::Valid: return QStringLiteral("signature valid");
    case SignatureCheck::NoSignature: return QStringLiteral("no signature file");
    case SignatureCheck::BadSignature: return QStringLiteral("signature does not match");
    case SignatureCheck::NoKey: return QStringLiteral("no usable release-key.pem");
    case SignatureCheck::Unreadable: return QStringLiteral("package cannot be read");
    }
    return {};
}

}  // namespace telvora
