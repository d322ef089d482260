// Passage-to-readings conversion: every line of a passage becomes the line itself and a line of readings,
// character by character, grouped by reading type (通, 文, 今, and on request 古 and 白), each group with
// its marker and closing text, an optional separator " 。 " after every character. A character the
// dictionary does not hold passes through; spaces give nothing. A character outside the Basic
// Multilingual Plane is looked up whole.
#pragma once

#include "dataset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace telvora {

struct ConversionOptions {
    bool ancient = false;     // 轉古音
    bool colloquial = false;  // 轉白話音
    bool labels = true;       // 音類標註
    bool separator = true;    // 換字 with 。
};

// The readings of every character by type, in dictionary order, built once from the rows of the
// reading table (HanWord, HanSpell, Ptype). Gives the same readings in the same order as asking the
// dictionary "Ptype like 'X%'" with an exact HanWord filter, type by type.
class ReadingIndex {
public:
    ReadingIndex() = default;
    explicit ReadingIndex(const Dataset& readings);

    struct Reading {
        QChar type;  // first character of the type label
        QString spell;
    };
    // Every reading of `character`, in dictionary order; null when it has none.
    const std::vector<Reading>* find(const QString& character) const;

private:
    QHash<QString, std::vector<Reading>> m_byChar;
};

// The reading line of one input line. `progress` (may be empty) is called once per character.
QString convertLine(QStringView line, const ReadingIndex& index, const ConversionOptions& options,
                    const std::function<void()>& progress = {});

// How far the conversion of a passage is: `done` of the `total` characters of the line in work.
struct ConversionProgress {
    int done = 0, total = 0;
};

// The output of a whole passage, given as its lines: for each, the line and its reading line.
// `progress` (may be empty) is called at the start of each line (done 0) and after each character.
QStringList convertPassage(const QStringList& lines, const ReadingIndex& index, const ConversionOptions& options,
                           const std::function<void(ConversionProgress)>& progress = {});

// The characters of a text, a surrogate pair counting as one.
QStringList characters(QStringView text);

// The example passage of the conversion tab: a regulated verse and the advice lines.
QString conversionExample();

}  // namespace telvora
