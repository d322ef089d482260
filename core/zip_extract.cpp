#include "zip_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <sys/stat.h>
#include <zip.h>

#include <memory>

namespace telvora {
namespace {

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The Unix mode an entry was stored with (0 when the archive was made elsewhere).
mode_t unixMode(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return 0;
    return system == ZIP_OPSYS_UNIX ? static_cast<mode_t>(attributes >> 16) : 0;
}

bool isSymlink(mode_t mode) { return (mode & S_IFMT) == S_IFLNK; }

// Programs in a package keep their execute bits; nothing else of the stored mode is taken.
QFile::Permissions permissionsOf(mode_t mode) {
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (mode & S_IXUSR) p |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return p;
}

// Moves every file under `from` to the same relative place under `to`, replacing files there.
bool moveTree(const QString& from, const QString& to, const QStringList& files, QString* error) {
    for (const QString& rel : files) {
        const QString target = to + u'/' + rel;
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            *error = QStringLiteral("Cannot create folder for \"%1\".").arg(target);
            return false;
        }
        if (QFileInfo(target).isDir()) {
            *error = QStringLiteral("\"%1\" is a folder.").arg(target);
            return false;
        }
        QFile::remove(target);
        if (!QFile::rename(from + u'/' + rel, target)) {
            *error = QStringLiteral("Cannot write \"%1\".").arg(target);
            return false;
        }
    }
    return true;
}

}  // namespace

QString safeEntryPath(const QString& entryName) {
    QString name = entryName;
    name.replace(u'\\', u'/');
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(QChar(0))) return {};
    if (name.size() >= 2 && name[1] == u':') return {};  // C:...
    QStringList parts;
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..") return {};
        if (part != u".") parts << part;
    }
    return parts.join(u'/');
}

UnzipResult unzipToFolder(const QString& archivePath, const QString& targetFolder) {
    UnzipResult result;
    if (!QFileInfo(archivePath).isFile()) {
        result.error = QStringLiteral("Archive \"%1\" not found.").arg(archivePath);
        return result;
    }
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        result.error = QStringLiteral("\"%1\" is not a readable ZIP archive: %2")
                           .arg(archivePath, QString::fromUtf8(zip_error_strerror(&e)));
        zip_error_fini(&e);
        return result;
    }

    const QString target = QDir(targetFolder).absolutePath();
    const QString staging = target + QStringLiteral(".unpacking-") + QUuid::createUuid().toString(QUuid::Id128);
    const auto cleanup = [&] { QDir(staging).removeRecursively(); };
    if (!QDir().mkpath(staging)) {
        result.error = QStringLiteral("Cannot create folder \"%1\".").arg(staging);
        return result;
    }

    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(zip.get(), i, ZIP_FL_ENC_GUESS);
        const QString name = QString::fromUtf8(rawName ? rawName : "");
        const QString rel = safeEntryPath(name);
        const mode_t mode = unixMode(zip.get(), i);
        if (rel.isEmpty() || isSymlink(mode)) {
            if (!name.endsWith(u'/') || rel.isEmpty()) result.skipped << name;
            continue;
        }
        if (name.endsWith(u'/')) continue;  // folders come with their files
        const QString out = staging + u'/' + rel;
        QDir().mkpath(QFileInfo(out).absolutePath());
        QFile file(out);
        std::unique_ptr<zip_file_t, ZipFileCloser> entry(zip_fopen_index(zip.get(), i, 0));
        if (!entry || !file.open(QIODevice::WriteOnly)) {
            result.error = QStringLiteral("Cannot extract \"%1\" from \"%2\".").arg(name, archivePath);
            cleanup();
            return result;
        }
        zip_int64_t n;
        while ((n = zip_fread(entry.get(), buffer.data(), buffer.size())) > 0) {
            if (file.write(buffer.constData(), n) != n) {
                n = -2;
                break;
            }
        }
        if (n < 0) {
            result.error = n == -2 ? QStringLiteral("Cannot write \"%1\".").arg(out)
                                   : QStringLiteral("\"%1\" is damaged: %2")
                                         .arg(archivePath, QString::fromUtf8(zip_file_strerror(entry.get())));
            cleanup();
            return result;
        }
        file.close();
        file.setPermissions(permissionsOf(mode));
        result.extracted << rel;
    }
    if (!QDir().mkpath(target) || !moveTree(staging, target, result.extracted, &result.error)) {
        if (result.error.isEmpty()) result.error = QStringLiteral("Cannot create folder \"%1\".").arg(target);
        cleanup();
        return result;
    }
    cleanup();
    result.ok = true;
    return result;
}

}  // namespace telvora
