// Draft files (".tgb"): the output settings, the remark and every row of the draft table, as UTF-8 text
// with a byte-order mark and CR LF line ends. Lines 1 to 5 hold the version, the settings and the
// remark; then one group of lines per passage line (14 lines in version "2015/12/12", 7 in
// "2015/11/12"), one comma-separated item per character. Items that the comma-list rule would split
// (a comma, a blank, a leading quote) are written quoted so they read back as they were; other files
// are exactly the plain form. Reading is all or nothing: a malformed file changes nothing.
#pragma once

#include "draft_table.h"
#include "render_layout.h"

#include <QByteArray>
#include <QString>
#include <variant>

namespace telvora {

inline constexpr auto kDraftVersion = "2015/12/12";
inline constexpr auto kDraftVersionOld = "2015/11/12";
inline constexpr auto kBadDraftMessage = "Load 錯誤檔案格式!!!";

struct Draft {
    RenderSettings settings;
    int aaLevel = 2;
    std::optional<bool> pingshuiNotation;  // CheckBox2; absent in version 2015/11/12
    QString remark;
    DraftTable table;
};

QByteArray writeDraft(const Draft& draft);

struct DraftReadError {
    QString text;  // kBadDraftMessage for a file of another kind, else what is wrong
};
std::variant<Draft, DraftReadError> readDraft(const QByteArray& bytes);

// "RRGGBB" of an ARGB colour, and back (the first six characters after trimming must be hexadecimal).
QString colourItem(quint32 argb);
std::optional<quint32> parseColourItem(const QString& item);

// The name a save dialog suggests: the current file name with ".jpg"/".JPG" turned into ".tgb", and the
// other way round for the image export.
QString suggestedDraftName(const QString& current);
QString suggestedImageName(const QString& current);

}  // namespace telvora
