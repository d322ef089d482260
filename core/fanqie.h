// The fanqie helper: finds the fanqie spellings (two characters followed by 切 or 反) of a dictionary
// entry and gives each speller with the reading it lends, from the speller tables BaseWords and then
// BaseWordsPlus. 切 spellings are taken first, in text order; a 反 spelling only when no 切 follows.
// Positions count characters over the whole text with its CR LF line breaks, a character outside the
// Basic Multilingual Plane counting as one (it is looked up whole). At most 25 spellings per call.
#pragma once

#include "dataset.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace telvora {

// First reading of each character of a speller table, by exact character.
class SpellerTable {
public:
    SpellerTable() = default;
    explicit SpellerTable(const Dataset& table);
    // The first row's HanWord and HanSpell, or nothing.
    const QString* reading(const QString& character) const;

private:
    QHash<QString, QString> m_first;
};

inline constexpr int kMaxSpellings = 25;

// One output line per spelling found (without line break), e.g. "則(tsik4)旰(kan3)".
QStringList extractFanqie(const QString& text, const SpellerTable& baseWords, const SpellerTable& baseWordsPlus);

// The example entry of the fanqie tab (three spellings: 則旰切, 租全反, 則縣反).
QString fanqieExample();

}  // namespace telvora
