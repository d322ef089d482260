// Safe extraction of ZIP archives (update packages, the examples package). Every entry is checked
// before anything is written: an entry whose path is absolute, leads out of the target folder, names
// something Windows cannot hold (a drive, a device name such as CON, a trailing dot or blank, a
// control character) or is a symbolic link is skipped and named in the result. An archive that names
// one file twice (also "a" and "./a", or "a" and "A"), or a file and a folder alike, or that goes
// beyond the limits (entries, unpacked size, ratio of unpacked to packed size) installs nothing.
// Extraction is all or nothing: entries are unpacked into a staging folder beside the target, every
// entry read to its end (so a damaged archive fails its checksum there), then moved into the target
// as one transaction (core/file_transaction), replacing files of the same name. A failure leaves the
// target as it was. Staging folders of an interrupted run are removed by the next extraction.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace telvora {

struct UnzipLimits {
    qint64 maxArchiveBytes = 2'000'000'000;      // larger files are refused before they are read
    qint64 maxEntries = 10'000;
    qint64 maxUnpackedBytes = 4'294'967'296;     // 4 GiB in all
    qint64 maxRatio = 200;                       // unpacked per packed byte, once past 64 MiB unpacked
};

struct UnzipResult {
    bool ok = false;
    QString error;         // why nothing was extracted, when !ok
    bool archiveFault = false;  // !ok because of the archive (damaged, unsafe, over the limits), not the machine
    QStringList skipped;   // entries refused for their path or kind
    QStringList extracted; // relative paths of the files written
};

// The shared operation's own name, kept (see FetchToFile).
UnzipResult UnzipToFolder(const QString& archivePath, const QString& targetFolder, const UnzipLimits& limits = {});

// The same from archive bytes the caller holds (the launcher unpacks the very bytes it verified).
// `archiveName` is for messages.
UnzipResult unzipBytesToFolder(QByteArrayView archive, const QString& archiveName, const QString& targetFolder,
                               const UnzipLimits& limits = {});

// An entry path that stays inside its folder and that every system can hold: relative, no ".."
// segment, no drive or stream (":"), no device name, no control character, no segment ending in a dot
// or blank. Backslashes count as separators. Returns the cleaned relative path, or an empty string.
QString safeEntryPath(const QString& entryName);

// Removes staging folders that an interrupted extraction into `targetFolder` left beside it.
void removeStaleStaging(const QString& targetFolder);

}  // namespace telvora
