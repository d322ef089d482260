// Verse check: the level/oblique (平/仄) tone classes of a poem's characters from the Pingshui rhymes
// of their literary and common readings, and, for a regulated quatrain or octave (絕句, 律詩) of five
// or seven characters a line, the standard pattern it follows, the positions that break it, the
// joining (粘) and opposing (對) of its lines, its rhyme, and the faults 孤平, 三平尾 and 三仄尾.
// Pure rules over the dictionary's readings; the caller shows the text.
#pragma once

#include "dataset.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace telvora {

enum class ToneClass { Level, Oblique, Both, Unknown };

// What the rhyme books say of one character.
struct CharTone {
    ToneClass tone = ToneClass::Unknown;
    bool entering = false;    // it has an entering-tone (入聲) reading
    QStringList levelRhymes;  // its level-tone rhymes (上平… / 下平…), in reading order
};

// One reading as the verse check uses it: the character, its reading type (文, 白, 通, 古, 今) and its
// Pingshui rhyme ("下平十一尤", "入聲四質", or empty).
struct RhymeReading {
    QString hanWord, type, rhyme;
};

class VerseIndex {
public:
    // Colloquial (白) readings and readings without a rhyme do not count.
    explicit VerseIndex(const std::vector<RhymeReading>& readings);
    // From the reading query (fields HanWord, Ptype, PoemRhyme).
    static VerseIndex fromDataset(const Dataset& readings);

    CharTone toneOf(const QString& character) const;

private:
    QHash<QString, CharTone> m_tones;
};

// The standard forms.
struct VerseForm {
    int characters = 0;  // 5 or 7
    int lines = 0;       // 4 or 8
    bool levelStart = false;      // 平起: the first line's second character is level
    bool firstLineRhymes = false;  // 首句入韻
    std::vector<QString> pattern;  // per line, ○ and ● for each position
};

struct VerseLine {
    QString text;
    QStringList characters;
    std::vector<CharTone> tones;
    QStringList findings;  // in plain words, empty when the line keeps the pattern
};

struct VerseReport {
    QString title;  // a first line taken as the poem's title, or empty
    std::vector<VerseLine> lines;
    std::optional<VerseForm> form;  // none when the poem is not 4 or 8 lines of 5 or 7 characters
    QStringList findings;           // the form, the rhyme and what concerns the whole poem
};

// Lines are separated by line breaks and by ，。、？！ and their ASCII forms; blank lines are ignored.
QStringList verseLines(const QString& text);

VerseReport checkVerse(const QString& text, const VerseIndex& index);

// The report as text: the legend, then one block a line (the line, its pattern with ○ 平, ● 仄,
// ◐ both, ？ unknown, the entering-tone characters marked 入 on the line below, its findings), then
// the findings of the whole poem.
QString verseReportText(const VerseReport& report);

// The symbol of a tone class.
QChar toneSymbol(ToneClass tone);

}  // namespace telvora
