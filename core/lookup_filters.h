// The filter texts of the three searches of the lookup tab (by character, by Tâi-lô spelling, by rhyme),
// built from what the user typed. Pure functions; the caller applies the text to the lookup query.
#pragma once

#include <QString>
#include <QStringList>

namespace telvora {

// "HanWord =" + the quoted text with "*" appended: readings whose character begins with the text.
QString characterFilter(const QString& typed);

// "PoemRhyme =" + the quoted text with "*" appended.
QString rhymeFilter(const QString& typed);

// The spelling search: the trimmed text as a prefix ("an"), or, when it ends with "*", as an ending
// ("an1*" finds readings ending in an1). `typeChoice` "白" or "文" keeps the readings whose type
// contains 通 or that character; any other text keeps every type.
QString spellingFilter(const QString& typed, const QString& typeChoice);

// The fields the lookup grid shows, left to right.
const QStringList& lookupGridFields();

}  // namespace telvora
