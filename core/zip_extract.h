// Safe extraction of ZIP archives (update packages, the examples package). Every entry is checked
// before anything is written: an entry whose path is absolute or leads out of the target folder, or that
// is a symbolic link, is skipped and named in the result. Extraction is all or nothing: the archive is
// first unpacked into a staging folder beside the target, every entry read to its end (so a damaged or
// truncated archive fails its checksum there), and only then moved into the target, replacing files of
// the same name. A failure leaves the target as it was.
#pragma once

#include <QString>
#include <QStringList>

namespace telvora {

struct UnzipResult {
    bool ok = false;
    QString error;         // why nothing was extracted, when !ok
    QStringList skipped;   // entries refused for their path or kind
    QStringList extracted; // relative paths of the files written
};

UnzipResult unzipToFolder(const QString& archivePath, const QString& targetFolder);

// An entry path that stays inside its folder: relative, no ".." segment, no drive letter. Backslashes
// count as separators. Returns the cleaned relative path, or an empty string when unsafe.
QString safeEntryPath(const QString& entryName);

}  // namespace telvora
