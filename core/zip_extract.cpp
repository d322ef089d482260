/*
 * Extracts a ZIP archive, either mapped from a file or held by the caller, into a target folder on
 * an all-or-nothing basis. unzipBytesToFolder opens the bytes with libzip and first scans every
 * entry without writing anything. The scan cleans each path with safeEntryPath, skips links and
 * unsafe names, refuses repeated paths and file/folder clashes without regard to case, and adds up
 * declared sizes against the size and ratio limits. Only after that does it unpack the accepted
 * files into a fresh staging folder beside the target, counting the bytes actually read. It then
 * hands every file to one FileTransaction that moves them into place. UnzipResult::archiveFault
 * separates faults of the archive from failures of the machine.
 */
#include "zip_extract.h"

#include "file_transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <QUuid>
#include <sys/stat.h>
#include <zip.h>

#include <memory>
#include <vector>

namespace telvora {
namespace {

// Deleter for the archive handle: zip_discard closes it without writing anything back, which suits
// an archive opened read-only.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
// Deleter that closes one opened entry stream, including on an early return from the read loop.
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// 64 << 20 is 67,108,864 bytes (64 MiB). The ratio limit never falls below this, so a small
// archive of very compressible data can still unpack: a 100 kB archive at ratio 200 allows 20 MB,
// which is raised to 64 MiB.
constexpr qint64 kRatioFloor = 64 << 20;
// Staging folders are named target name + this mark + a UUID, and removeStaleStaging matches the
// same prefix, so both depend on this one value.
const QString kStagingMark = QStringLiteral(".unpacking-");

// The Unix mode an entry was stored with (0 when the archive was made elsewhere).
mode_t unixMode(zip_t* zip, zip_uint64_t index) {
    // On Unix-made archives the high 16 bits of the external attributes hold st_mode. A read error
    // or another host system yields 0, which isSymlink treats as no link and permissionsOf as no
    // execute bit.
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return 0;
    return system == ZIP_OPSYS_UNIX ? static_cast<mode_t>(attributes >> 16) : 0;
}

// S_IFMT masks out only the file-type bits, so a mode of 0 is never a link.
bool isSymlink(mode_t mode) { return (mode & S_IFMT) == S_IFLNK; }

// Programs in a package keep their execute bits; nothing else of the stored mode is taken.
QFile::Permissions permissionsOf(mode_t mode) {
    // The base is rw-r--r--. Group and others never get write, and the owner's execute bit alone
    // turns on execute for all three.
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (mode & S_IXUSR) p |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return p;
}

// Only the part before the first dot, trimmed, is compared, so "aux.txt" gives "aux" and is
// refused while "console.txt" gives "console" and passes. With no dot, indexOf returns -1 and left
// keeps the whole segment.
bool isWindowsDeviceName(QStringView segment) {
    const QStringView base = segment.left(segment.indexOf(u'.')).trimmed();
    static const QStringList fixed = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const QString& name : fixed)
        if (base.compare(name, Qt::CaseInsensitive) == 0) return true;
    // COM and LPT count only with exactly one digit from 1 to 9: "lpt1" is refused, but "COM10"
    // has five characters and is kept.
    if (base.size() == 4 && (base.startsWith(u"COM", Qt::CaseInsensitive) || base.startsWith(u"LPT", Qt::CaseInsensitive)))
        return base[3] >= u'1' && base[3] <= u'9';
    return false;
}

// The colon refuses both drive prefixes such as "C:" and stream names such as "b:stream".
// Characters below 0x20 and DEL 0x7F are refused too.
bool isHoldableSegment(QStringView segment) {
    for (QChar c : segment)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u":<>\"|?*").contains(c)) return false;
    if (segment.endsWith(u'.') || segment.endsWith(u' ')) return false;
    return !isWindowsDeviceName(segment);
}

// archiveFault defaults to true; ok stays false, and the skipped and extracted lists stay empty.
UnzipResult failure(QString error, bool archiveFault = true) {
    UnzipResult r;
    r.error = std::move(error);
    r.archiveFault = archiveFault;
    return r;
}

// A failure of this machine (a missing or unreadable file, a folder, the disk), not of the archive.
UnzipResult machineFailure(QString error) { return failure(std::move(error), false); }

// A file accepted by the scan: its libzip index, its cleaned relative path, and the stored mode
// used for its permissions.
struct Entry {
    zip_uint64_t index;
    QString rel;
    mode_t mode;
};

}  // namespace

// Backslashes are turned into slashes first, so "\\server\x" becomes "//server/x" and is refused
// as absolute. Empty segments are dropped and "." is ignored. A ".." anywhere refuses the whole
// path rather than being resolved, so "a/.." fails. A name made only of "." segments, such as
// "./", joins to an empty string, which means refused.
QString safeEntryPath(const QString& entryName) {
    QString name = entryName;
    name.replace(u'\\', u'/');
    if (name.isEmpty() || name.startsWith(u'/')) return {};
    QStringList parts;
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".") continue;
        if (part == u".." || !isHoldableSegment(part)) return {};
        parts << part;
    }
    return parts.join(u'/');
}

// Looks in the target's parent folder for entries of any kind, hidden ones included, whose names
// begin with the target's name followed by the staging mark.
void removeStaleStaging(const QString& targetFolder) {
    const QFileInfo target(QDir(targetFolder).absolutePath());
    const QDir parent = target.dir();
    const QString prefix = target.fileName() + kStagingMark;
    for (const QFileInfo& f : parent.entryInfoList({prefix + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System)) {
        // A link or plain file is removed as itself, so removeRecursively runs only on real
        // folders and never through a link.
        if (f.isSymLink() || !f.isDir()) QFile::remove(f.absoluteFilePath());
        else QDir(f.absoluteFilePath()).removeRecursively();
    }
}

// A missing or unopenable file is a machine failure. The size limit is checked before mapping. An
// empty file is passed on as an empty view instead of being mapped, so it gets the same "empty"
// message as empty bytes.
UnzipResult UnzipToFolder(const QString& archivePath, const QString& targetFolder, const UnzipLimits& limits) {
    QFile file(archivePath);
    if (!QFileInfo(archivePath).isFile() || !file.open(QIODevice::ReadOnly))
        return machineFailure(QStringLiteral("Archive \"%1\" not found.").arg(archivePath));
    if (file.size() > limits.maxArchiveBytes)
        return failure(QStringLiteral("\"%1\" is larger than %2 bytes.").arg(archivePath).arg(limits.maxArchiveBytes));
    if (file.size() == 0) return unzipBytesToFolder({}, archivePath, targetFolder, limits);
    // Mapped, not read: the archive's pages come from the file and never fill the heap.
    const uchar* data = file.map(0, file.size(), QFileDevice::MapPrivateOption);
    if (!data) return machineFailure(QStringLiteral("Cannot read \"%1\".").arg(archivePath));
    return unzipBytesToFolder(QByteArrayView(data, file.size()), archivePath, targetFolder, limits);
}

UnzipResult unzipBytesToFolder(QByteArrayView archive, const QString& archiveName, const QString& targetFolder,
                               const UnzipLimits& limits) {
    if (archive.size() > limits.maxArchiveBytes)
        return failure(QStringLiteral("\"%1\" is larger than %2 bytes.").arg(archiveName).arg(limits.maxArchiveBytes));
    if (archive.isEmpty()) return failure(QStringLiteral("\"%1\" is not a readable ZIP archive: it is empty.").arg(archiveName));
    zip_error_t openError;
    zip_error_init(&openError);
    // A freep of 0 tells libzip not to free the bytes. The caller's view must therefore stay valid
    // until `zip` is discarded on return.
    zip_source_t* source = zip_source_buffer_create(archive.data(), zip_uint64_t(archive.size()), 0, &openError);
    std::unique_ptr<zip_t, ZipCloser> zip(source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &openError)
                                                 : nullptr);
    // A failed open leaves the source with the caller, so it is freed here. The message is built
    // before zip_error_fini releases the error string.
    if (!zip) {
        if (source) zip_source_free(source);
        UnzipResult r = failure(QStringLiteral("\"%1\" is not a readable ZIP archive: %2")
                                    .arg(archiveName, QString::fromUtf8(zip_error_strerror(&openError))));
        zip_error_fini(&openError);
        return r;
    }
    zip_error_fini(&openError);

    // What the archive lists, checked whole before anything is written.
    UnzipResult result;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count > limits.maxEntries)
        return failure(QStringLiteral("\"%1\" holds %2 entries, more than %3.").arg(archiveName).arg(count).arg(limits.maxEntries));
    std::vector<Entry> entries;
    // The key is a lower-cased path prefix and the value is true when that path is a file, so "a"
    // and "A" collide.
    QHash<QString, bool> listed;  // lower-cased path -> is a file
    qint64 declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        // ZIP_FL_ENC_GUESS has libzip guess the name's encoding and return it as UTF-8.
        const char* rawName = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = QString::fromUtf8(rawName ? rawName : "");
        const QString rel = safeEntryPath(name);
        const mode_t mode = unixMode(zip.get(), zip_uint64_t(i));
        // The folder test uses the raw name, because safeEntryPath removes the trailing separator.
        const bool folder = name.endsWith(u'/') || name.endsWith(u'\\');
        // Unsafe names and link entries are listed as skipped. A folder entry whose path is fine
        // but whose mode is a link is dropped without being listed.
        if (rel.isEmpty() || isSymlink(mode)) {
            if (!folder || rel.isEmpty()) result.skipped << name;
            continue;
        }
        // Every folder on the way must not be a file of the archive, and the file not a folder of it.
        const QStringList segments = rel.split(u'/');
        // For the file "a/b/c" the keys are "a", "a/b" and "a/b/c", and only the last counts as a
        // file. The archive is refused when a prefix is already a file, or when this file's path
        // was seen before. For example, "a" then "a/b" fails on "a"; "a" then "./a" or "a\\" fails
        // too. A folder listed twice is accepted.
        for (qsizetype k = 1; k <= segments.size(); ++k) {
            const QString key = segments.mid(0, k).join(u'/').toLower();
            const bool isFile = !folder && k == segments.size();
            const auto seen = listed.constFind(key);
            if (seen != listed.constEnd() && (*seen || isFile))
                return failure(QStringLiteral("\"%1\" lists \"%2\" twice, or as a file and a folder.").arg(archiveName, name));
            listed.insert(key, isFile);
        }
        // Folder entries only take part in the clash check; mkpath creates folders for files, so
        // an empty folder of the archive is not created.
        if (folder) continue;  // folders come with their files
        zip_stat_t st;
        // Each declared size is capped at maxUnpackedBytes + 1, which keeps the sum bounded yet
        // still over the limit. Entries without a valid size add nothing here; the count while
        // reading still catches them.
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            declared += qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(limits.maxUnpackedBytes) + 1));
        entries.push_back({zip_uint64_t(i), rel, mode});
    }
    // With the defaults, an archive of about 80 kB allows 200 × 80 kB, about 16 MB, which is
    // raised to the 64 MiB floor. The minimum with 4 GiB then gives 64 MiB, so 80 MiB of declared
    // content is refused.
    const qint64 ratioLimit = std::max(kRatioFloor, limits.maxRatio * qint64(archive.size()));
    const qint64 unpackLimit = std::min(limits.maxUnpackedBytes, ratioLimit);
    if (declared > unpackLimit)
        return failure(QStringLiteral("\"%1\" would unpack to more than %2 bytes.").arg(archiveName).arg(unpackLimit));

    const QString target = QDir(targetFolder).absolutePath();
    // Leftovers of an interrupted run are removed before a new, uniquely named staging folder is
    // made in the same parent.
    removeStaleStaging(target);
    const QString staging = target + kStagingMark + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkpath(staging)) return machineFailure(QStringLiteral("Cannot create folder \"%1\".").arg(staging));
    // The destructor runs on every return below, success included. It removes the staging folder
    // together with whatever the transaction left in it.
    struct Cleanup {
        QString folder;
        ~Cleanup() { QDir(folder).removeRecursively(); }
    } cleanup{staging};
    // When the volume cannot be queried, the free-space check is skipped.
    const QStorageInfo volume(staging);
    if (volume.isValid() && declared > volume.bytesAvailable())
        return machineFailure(QStringLiteral("Not enough free space to unpack \"%1\": %2 bytes needed, %3 free.")
                           .arg(archiveName)
                           .arg(declared)
                           .arg(volume.bytesAvailable()));

    // Files are only queued here; the target is not touched until prepare and commit.
    FileTransaction moveIn;
    qint64 unpacked = 0;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (const Entry& e : entries) {
        const QString out = staging + u'/' + e.rel;
        // A failure of mkpath surfaces as the open failure two lines below.
        QDir().mkpath(QFileInfo(out).absolutePath());
        QFile file(out);
        std::unique_ptr<zip_file_t, ZipFileCloser> entry(zip_fopen_index(zip.get(), e.index, 0));
        if (!entry) return failure(QStringLiteral("Cannot extract \"%1\" from \"%2\".").arg(e.rel, archiveName));
        if (!file.open(QIODevice::WriteOnly)) return machineFailure(QStringLiteral("Cannot write \"%1\".").arg(out));
        zip_int64_t n;
        // `unpacked` counts the bytes actually read across all entries, so a false declared size
        // is still stopped at unpackLimit partway through a stream.
        while ((n = zip_fread(entry.get(), buffer.data(), zip_uint64_t(buffer.size()))) > 0) {
            unpacked += n;
            if (unpacked > unpackLimit)
                return failure(QStringLiteral("\"%1\" would unpack to more than %2 bytes.").arg(archiveName).arg(unpackLimit));
            if (file.write(buffer.constData(), n) != n) return machineFailure(QStringLiteral("Cannot write \"%1\".").arg(out));
        }
        // A negative read is a read error, and reading each entry to its end is what brings such
        // an error out. The message is taken before the deleter closes the entry.
        if (n < 0)
            return failure(QStringLiteral("\"%1\" is damaged: %2").arg(archiveName, QString::fromUtf8(zip_file_strerror(entry.get()))));
        file.close();
        // Queued as a move from staging to the same relative path in the target, with permissions
        // derived from the stored mode.
        moveIn.add(out, target + u'/' + e.rel, /*move=*/true, permissionsOf(e.mode));
        result.extracted << e.rel;
    }
    QString error;
    // The target folder is created only at this point, so an earlier failure never creates it.
    if (!QDir().mkpath(target)) return machineFailure(QStringLiteral("Cannot create folder \"%1\".").arg(target));
    // commit runs only after prepare succeeds; either one fills `error` on failure.
    if (!moveIn.prepare(&error) || !moveIn.commit(&error)) return machineFailure(error);
    result.ok = true;
    return result;
}

}  // namespace telvora
