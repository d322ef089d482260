// The messages of this system's own wording that the windows show, in the interface's language:
// Traditional Chinese first, the English after it (the captions mix both the same way). One place, so a
// message reads the same wherever it comes from. The texts that other programs, stored files or the
// console rely on stay where they are used, verbatim; this unit only words messages for people.
#pragma once

#include <QString>

namespace telvora::texts {

QString notAnInteger(const QString& typed);
QString notAColour(const QString& typed);
QString cannotOpenFile(const QString& path, const QString& reason = {});
QString cannotCreateFile(const QString& path, const QString& reason = {});
QString cannotCreateFolder(const QString& path);
QString cannotWrite(const QString& path);
QString emptyPicture();
QString pictureTooLarge(qint64 width, qint64 height, qint64 maxSide, qint64 maxMegapixels);
QString draftCutShort(int lineGroup);
QString draftTooFewItems(int lineGroup, int line);
QString draftBadNumber(int lineGroup);

}  // namespace telvora::texts
