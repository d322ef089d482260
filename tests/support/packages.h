// Test packages: ZIP archives written entry by entry (symbolic links and unsafe names included) and
// Ed25519 keys made for the test run, never stored.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace telvora::test {

struct ZipEntry {
    QString name;
    QByteArray data;
    bool symlink = false;  // data is then the link target
    bool executable = false;
};

bool writeZip(const QString& path, const std::vector<ZipEntry>& entries);

class TestKey {
public:
    TestKey();  // a fresh Ed25519 key pair
    ~TestKey();
    TestKey(const TestKey&) = delete;
    TestKey& operator=(const TestKey&) = delete;

    QByteArray publicPem() const;
    QByteArray privatePem() const;
    QByteArray sign(const QByteArray& data) const;
    // Writes the detached signature of a file beside it ("FILE.sig").
    bool signFile(const QString& path) const;

private:
    void* m_key;
};

}  // namespace telvora::test
