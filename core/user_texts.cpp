/*
 * Words each message as its Chinese line, a newline, then its English line, with the same details
 * filled into both. Paths are shown with the platform's separators. An optional reason is appended
 * after a single space to the whole text, so it ends the English line. Example:
 * cannotOpenFile("a/x", "No such file") on Windows gives 無法開啟檔案「a\x」。 and then Cannot open file
 * "a\x". No such file.
 */
#include "user_texts.h"

#include <QDir>

namespace telvora::texts {
namespace {

// Exactly one newline separates the halves; callers and tests split on it to get the two lines.
QString both(const QString& chinese, const QString& english) { return chinese + u'\n' + english; }
QString native(const QString& path) { return QDir::toNativeSeparators(path); }
// An empty reason adds nothing, not even the space.
QString withReason(const QString& text, const QString& reason) { return reason.isEmpty() ? text : text + u' ' + reason; }

}  // namespace

// What the user typed is inserted unchanged into both languages, so 1o reads '1o' is not a valid
// integer value.
QString notAnInteger(const QString& typed) {
    return both(QStringLiteral("「%1」不是有效的整數。").arg(typed), QStringLiteral("'%1' is not a valid integer value").arg(typed));
}

QString notAColour(const QString& typed) {
    return both(QStringLiteral("「%1」不是有效的顏色 (RRGGBB)。").arg(typed), QStringLiteral("'%1' is not a valid colour (RRGGBB)").arg(typed));
}

QString cannotOpenFile(const QString& path, const QString& reason) {
    return withReason(both(QStringLiteral("無法開啟檔案「%1」。").arg(native(path)),
                           QStringLiteral("Cannot open file \"%1\".").arg(native(path))),
                      reason);
}

QString cannotCreateFile(const QString& path, const QString& reason) {
    return withReason(both(QStringLiteral("無法建立檔案「%1」。").arg(native(path)),
                           QStringLiteral("Cannot create file \"%1\".").arg(native(path))),
                      reason);
}

QString cannotCreateFolder(const QString& path) {
    return both(QStringLiteral("無法建立資料夾「%1」。").arg(native(path)),
                QStringLiteral("Cannot create directory \"%1\".").arg(native(path)));
}

QString cannotWrite(const QString& path) {
    return both(QStringLiteral("無法寫入「%1」。").arg(native(path)), QStringLiteral("Cannot write \"%1\".").arg(native(path)));
}

QString emptyPicture() {
    return both(QStringLiteral("圖是空的（橫式文稿無任何一行則無高度），無儲存。請先繪至少有一行的文稿。"),
                QStringLiteral("The picture is empty (a draft without rows in the horizontal layout has no height): "
                               "nothing was saved. Draw a draft with at least one row first."));
}

// Each chained arg fills the lowest remaining marker, so the order width, height, side, megapixels
// must match %1 to %4. For 70000, 10, 65000, 250 the English reads 70000 × 10 pixels … (65000
// pixels a side, 250 million pixels).
QString pictureTooLarge(qint64 width, qint64 height, qint64 maxSide, qint64 maxMegapixels) {
    return both(QStringLiteral("圖會是 %1 × %2 像素，超過圖的上限（每邊 %3 像素，%4 百萬像素）；請減少間距或分開文稿。")
                    .arg(width)
                    .arg(height)
                    .arg(maxSide)
                    .arg(maxMegapixels),
                QStringLiteral("The picture would be %1 × %2 pixels, larger than a picture can be "
                               "(%3 pixels a side, %4 million pixels); reduce the spacing or split the draft.")
                    .arg(width)
                    .arg(height)
                    .arg(maxSide)
                    .arg(maxMegapixels));
}

// The line group number is shown as passed; any counting base is the caller's.
QString draftCutShort(int lineGroup) {
    return both(QStringLiteral("文稿第 %1 組行在檔案結尾處不完整。").arg(lineGroup),
                QStringLiteral("Line group %1 is cut short by the end of the file.").arg(lineGroup));
}

QString draftTooFewItems(int lineGroup, int line) {
    return both(QStringLiteral("文稿第 %1 組行的第 %2 行項目不足。").arg(lineGroup).arg(line),
                QStringLiteral("Line group %1 has too few items in its line %2.").arg(lineGroup).arg(line));
}

QString draftBadNumber(int lineGroup) {
    return both(QStringLiteral("文稿第 %1 組行有無法讀取的數字。").arg(lineGroup),
                QStringLiteral("Line group %1 has a number that cannot be read.").arg(lineGroup));
}

}  // namespace telvora::texts
