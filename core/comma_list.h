// The comma-list rule for lines of Zhuyin or Tâi-lô entries (the editor's line edits and draft files):
// entries are separated by a comma or by a run of blanks (any character up to U+0020); blanks around an
// entry are dropped; two commas with only blanks between them give an empty entry, as does a comma at
// the very end or the very start; an entry that begins with a double quote runs to the matching quote,
// may hold commas and blanks, and a doubled quote inside it stands for one.
#pragma once

#include <QString>
#include <QStringList>

namespace telvora {

// `trimEntries`: each entry is trimmed (the line edits); the draft reader keeps quoted blanks.
QStringList splitCommaList(QStringView line, bool trimEntries = true);

// An entry as a writer puts it into a list so that splitCommaList gives it back: quoted (inner quotes
// doubled) when it holds a comma, a blank or a control character, or starts with a quote; otherwise
// as it is.
QString quoteCommaEntry(const QString& entry);

}  // namespace telvora
