/*
 * Replaces a group of files so that all of them take their new content or none does. add() only
 * records source and target. prepare() writes a journal that names every target with a flag for
 * whether it existed, then writes a synced "<target>.part" beside each one. commit() moves each
 * original to "<target>.old" and renames the part into place, undoing the earlier targets if one
 * fails. The journal is removed only after every rename and folder sync, so a journal found at
 * start means an unfinished run, which recover() rolls back. On Windows the fsync steps are
 * skipped.
 */
#include "file_transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace telvora {
namespace {

QString partOf(const QString& target) { return target + QStringLiteral(".part"); }
QString originalOf(const QString& target) { return target + QStringLiteral(".old"); }

// The journal lists one target a line, with "+" for a file that did not exist before and "=" for one
// that had an original.
bool writeJournal(const QString& path, const QStringList& lines) {
    // QSaveFile writes beside the path and renames on commit, so the journal is never left
    // half-written.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(lines.join(u'\n').toUtf8() + '\n');
    return f.commit();
}

bool copyAndSync(const QString& from, const QString& to) {
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A 1 MiB buffer is used. A read error or a short write stops the copy and leaves a partial
    // file for the caller to remove.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) return false;
        if (n == 0) break;
        if (out.write(buffer.constData(), n) != n) return false;
    }
    if (!out.flush()) return false;
#ifndef Q_OS_WIN
    // The data must reach the disk before the part can replace a target; otherwise a crash could
    // leave a short or empty file in the target's place.
    if (::fsync(out.handle()) != 0) return false;
#endif
    return true;
}

void syncFolder(const QString& folder) {
#ifndef Q_OS_WIN
    // Syncing the folder makes the renames inside it durable. Failures here are ignored.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

}  // namespace

bool syncFile(const QString& path) {
#ifndef Q_OS_WIN
    // Used after a move by rename, since that file's data was never written through this process.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#else
    Q_UNUSED(path);
    return true;
#endif
}

FileTransaction::FileTransaction(QString journal) : m_journal(std::move(journal)) {}

FileTransaction::~FileTransaction() {
    // This also runs after a failed prepare or commit. By then discardParts has already run, so
    // this second pass only repeats the removals.
    if (!m_committed) discardParts();
}

void FileTransaction::add(const QString& source, const QString& target, bool move,
                          std::optional<QFile::Permissions> permissions) {
    m_items.push_back({source, target, move, permissions, false});
}

qint64 FileTransaction::bytesNeeded() const {
    qint64 total = 0;
    for (const Item& i : m_items)
        if (!i.move) total += QFileInfo(i.source).size();
    return total;
}

void FileTransaction::discardParts() {
    for (Item& i : m_items) {
        // Only items whose part was started are touched. The flag is cleared, so a second call
        // does nothing for them.
        if (i.prepared) QFile::remove(partOf(i.target));
        i.prepared = false;
    }
    if (!m_journal.isEmpty()) QFile::remove(m_journal);
}

bool FileTransaction::prepare(QString* error) {
    // Originals left over from an earlier run that stopped while clearing up would look, to recover(),
    // like the ones this transaction sets aside: they go before the journal names any target.
    m_hadOriginal.clear();
    QStringList journal;
    for (const Item& i : m_items) {
        QFile::remove(originalOf(i.target));
        m_hadOriginal.push_back(QFileInfo::exists(i.target));
        journal << (m_hadOriginal.back() ? u'=' : u'+') + i.target;
    }
    // The journal is written first, so a kill while the parts are being written leaves a journal
    // that lets recover() remove them.
    if (!m_journal.isEmpty() && !writeJournal(m_journal, journal)) {
        *error = QStringLiteral("Cannot write \"%1\".").arg(QDir::toNativeSeparators(m_journal));
        return false;
    }
    for (Item& i : m_items) {
        const QFileInfo target(i.target);
        // A symbolic link is not rejected, even when it points at a folder.
        if (target.isDir() && !target.isSymLink()) {
            *error = QStringLiteral("\"%1\" is a folder.").arg(QDir::toNativeSeparators(i.target));
            discardParts();
            return false;
        }
        // Folders created here stay even when the transaction fails.
        if (!QDir().mkpath(target.absolutePath())) {
            *error = QStringLiteral("Cannot create folder \"%1\".").arg(QDir::toNativeSeparators(target.absolutePath()));
            discardParts();
            return false;
        }
        const QString part = partOf(i.target);
        // QFile::rename refuses to overwrite, so a part left over from an earlier run would make a
        // move fail.
        QFile::remove(part);
        const bool written = i.move ? QFile::rename(i.source, part) && syncFile(part) : copyAndSync(i.source, part);
        // The flag is set before the result is checked, so discardParts also removes a partly
        // written part.
        i.prepared = true;
        if (!written) {
            *error = QStringLiteral("Cannot write \"%1\".").arg(QDir::toNativeSeparators(i.target));
            discardParts();
            return false;
        }
        // When no permissions are given, the part's current ones are set again.
        QFile::setPermissions(part, i.permissions.value_or(QFileInfo(part).permissions()));
    }
    return true;
}

bool FileTransaction::commit(QString* error) {
    // Originals first set aside, then the new files put in place, one target at a time.
    size_t done = 0;
    for (; done < m_items.size(); ++done) {
        const QString& target = m_items[done].target;
        const bool hadOriginal = m_hadOriginal[done];
        if (hadOriginal) {
            // QFile::rename does not overwrite, so the original has to be moved aside before the
            // part can take its name.
            if (!QFile::rename(target, originalOf(target))) break;
        }
        if (!QFile::rename(partOf(target), target)) {
            // The failing item's original goes back here; the earlier items are undone below.
            if (hadOriginal) QFile::rename(originalOf(target), target);
            break;
        }
    }
    if (done < m_items.size()) {
        *error = QStringLiteral("Cannot replace \"%1\".").arg(QDir::toNativeSeparators(m_items[done].target));
        // Example: with three items and the second failing, done is 1. Only the first item is
        // undone: its new file is removed and, if it had one, its original is renamed back.
        for (size_t k = 0; k < done; ++k) {
            const QString& target = m_items[k].target;
            QFile::remove(target);
            if (m_hadOriginal[k]) QFile::rename(originalOf(target), target);
        }
        discardParts();
        return false;
    }
    // The renames are made durable before the journal, the commit point, disappears.
    for (const Item& i : m_items) syncFolder(QFileInfo(i.target).absolutePath());
    // The commit point: with the journal gone, a restart keeps the new files.
    if (!m_journal.isEmpty()) {
        QFile::remove(m_journal);
        syncFolder(QFileInfo(m_journal).absolutePath());
    }
    // A kill before these removals leaves ".old" files behind; the next prepare() removes them
    // before it names any target.
    for (const Item& i : m_items) QFile::remove(originalOf(i.target));
    m_committed = true;
    return true;
}

bool FileTransaction::recover(const QString& journal) {
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // Empty parts are skipped, so the trailing newline adds no entry.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    f.close();
    for (const QString& line : lines) {
        const QString target = line.mid(1);
        if (target.isEmpty()) continue;
        // Parts are removed for every entry, whether or not the commit had reached it.
        QFile::remove(partOf(target));
        if (line.startsWith(u'=')) {
            // The original is either still in place or set aside; put it back in the second case.
            if (QFileInfo::exists(originalOf(target))) {
                QFile::remove(target);
                QFile::rename(originalOf(target), target);
            }
        } else {
            // Any line not starting with "=" is treated as a target that did not exist before, so
            // whatever is there now was put there by the interrupted run.
            QFile::remove(target);
        }
    }
    // With the journal gone, the next start does nothing.
    QFile::remove(journal);
    return true;
}

}  // namespace telvora
