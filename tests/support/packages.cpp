/*
 * Makes package fixtures for tests. writeZip writes a ZIP whose entries carry Unix file modes in
 * their external attributes, so regular files, executables and symbolic links can be told apart.
 * TestKey owns an Ed25519 key generated through OpenSSL, exports its public and private halves as
 * PEM text through memory BIOs, and makes detached signatures, which signFile stores beside a
 * file.
 */
#include "packages.h"

#include "test_support.h"

#include <QFile>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <zip.h>

namespace telvora::test {

bool writeZip(const QString& path, const std::vector<ZipEntry>& entries) {
    // Removing the old file first, together with ZIP_TRUNCATE, keeps entries of an earlier archive
    // out of the new one.
    QFile::remove(path);
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) return false;
    // libzip reads the buffers when the archive is closed: keep them alive until then.
    std::vector<QByteArray> keep;
    keep.reserve(entries.size());
    for (const ZipEntry& e : entries) {
        keep.push_back(e.data);
        // The buffer source points at the copy held in keep, and the flag 0 leaves that memory to
        // keep rather than to libzip.
        zip_source_t* src = zip_source_buffer(zip, keep.back().constData(), keep.back().size(), 0);
        const zip_int64_t index = zip_file_add(zip, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        // When adding fails, the source the archive did not take is freed and the archive
        // discarded, so nothing is written.
        if (index < 0) {
            zip_source_free(src);
            zip_discard(zip);
            return false;
        }
        // For example, an executable entry gets S_IFREG | 0755; the mode is shifted into the upper
        // 16 bits, where Unix zip tools keep it.
        const zip_uint32_t mode = e.symlink ? (S_IFLNK | 0777) : (S_IFREG | (e.executable ? 0755 : 0644));
        zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, mode << 16);
    }
    return zip_close(zip) == 0;
}

TestKey::TestKey() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}

TestKey::~TestKey() { EVP_PKEY_free(static_cast<EVP_PKEY*>(m_key)); }

namespace {
// Copies the memory BIO's contents into a QByteArray, then frees the BIO, so callers hand over the
// BIO they created.
QByteArray fromBio(BIO* bio) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    QByteArray out(data, n);
    BIO_free(bio);
    return out;
}
}  // namespace

QByteArray TestKey::publicPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, static_cast<EVP_PKEY*>(m_key));
    return fromBio(bio);
}

QByteArray TestKey::privatePem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(m_key), nullptr, nullptr, 0, nullptr, nullptr);
    return fromBio(bio);
}

QByteArray TestKey::sign(const QByteArray& data) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Ed25519 signatures are 64 bytes; the buffer is sized for that and then trimmed to the length
    // OpenSSL reports.
    QByteArray sig(64, '\0');
    size_t len = sig.size();
    // No digest is given because Ed25519 signs the whole message in the one-shot EVP_DigestSign
    // call.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(m_key));
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                   reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    EVP_MD_CTX_free(ctx);
    sig.resize(static_cast<qsizetype>(len));
    return sig;
}

// Returns writeFile's result, so false means the .sig file could not be written.
bool TestKey::signFile(const QString& path) const { return writeFile(path + ".sig", sign(readFile(path))); }

}  // namespace telvora::test
