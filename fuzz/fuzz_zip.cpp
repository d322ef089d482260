// ZIP extraction: any archive either installs whole into the target or leaves it exactly as it was,
// and never writes outside it.
#include "fuzz_support.h"
#include "zip_extract.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using namespace telvora;

namespace {

// Lists every entry under folder, hidden and system ones included, as its relative path plus
// either the file's bytes in hex or <dir>. The list is sorted, so two listings compare whatever
// the iteration order. A file that cannot be opened also lists as <dir>.
QStringList tree(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        out << QDir(folder).relativeFilePath(path) + u'=' +
                   (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QStringLiteral("<dir>"));
    }
    out.sort();
    return out;
}

// Creates any missing parent folders first; a failed open writes nothing.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One scratch folder serves the whole run, and removing run first keeps an earlier input's
    // leftovers from reaching the next.
    static QTemporaryDir scratch;
    const QString root = scratch.filePath("run");
    QDir(root).removeRecursively();
    const QString target = root + "/target";
    writeFile(target + "/a", "old a");
    writeFile(target + "/dir/b", "old b");
    // The listing covers root, not target, so a stray write beside target changes it too.
    const QStringList before = tree(root);

    UnzipLimits limits;
    limits.maxEntries = 64;
    // The small limits of 64 entries and 1 MiB keep each input fast.
    limits.maxUnpackedBytes = 1 << 20;
    const QByteArray archive(reinterpret_cast<const char*>(data), qsizetype(size));
    const UnzipResult r = unzipBytesToFolder(archive, QStringLiteral("fuzz.zip"), target, limits);
    const QStringList after = tree(root);
    if (!r.ok) {
        FUZZ_CHECK(!r.error.isEmpty());
        FUZZ_CHECK(after == before);
    } else {
        for (const QString& rel : r.extracted) FUZZ_CHECK(QFileInfo(target + u'/' + rel).isFile());
        // Target itself lists as target=<dir>, and everything else must lie under target/.
        for (const QString& entry : after) FUZZ_CHECK(entry.startsWith(u"target/") || entry.startsWith(u"target="));
    }
    return 0;
}
