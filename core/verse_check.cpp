/*
 * Turns rhyme-book readings into a tone for each character, then judges a poem against the
 * regulated forms. checkVerse splits the text into lines, may take off a title and looks every
 * character up in a VerseIndex. Only for 4 or 8 lines of 5 or 7 characters does it build four
 * candidate forms with formOf, keep the one with the fewest breaks, and fill the line findings
 * (checkLine, checkJoins) and the poem findings (form name, rhyme). verseReportText turns the
 * report into the text shown.
 */
#include "verse_check.h"

#include "text_conversion.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <map>

namespace telvora {
namespace {

constexpr QChar kLevel = QChar(0x25CB), kOblique = QChar(0x25CF);  // ○ ●
constexpr QChar kFullWidthSpace = QChar(0x3000);

// A rhyme is level only by its 上平/下平 prefix; any other rhyme, entering ones included, counts as
// oblique.
bool isLevelRhyme(const QString& rhyme) { return rhyme.startsWith(u"上平") || rhyme.startsWith(u"下平"); }
bool isEnteringRhyme(const QString& rhyme) { return rhyme.startsWith(u"入聲"); }

// The four line shapes of five characters (a 仄仄平平仄, b 平平仄仄平, c 平平平仄仄, d 仄仄仄平平); a line of
// seven puts two characters of the other class before them.
constexpr std::array<const char16_t*, 4> kFive = {u"●●○○●", u"○○●●○", u"○○○●●", u"●●●○○"};
enum Shape { A, B, C, D };

// Any length other than 5 gets the seven-character prefix: for a, ●●○○● becomes ○○●●○○●.
QString shapeOf(Shape s, int characters) {
    const QString five = QString::fromUtf16(kFive[s]);
    if (characters == 5) return five;
    const QChar other = five[0] == kLevel ? kOblique : kLevel;
    return QString(2, other) + five;
}

// A quatrain starts with a (not rhyming) or c, then goes round a → b → c → d; a rhyming first line is
// d instead of a, b instead of c. An octave is two quatrains of the same round.
VerseForm formOf(int characters, int lines, Shape start, bool firstLineRhymes) {
    // Traced for four lines: start a gives a b c d, or d b c d when the first line rhymes; start c
    // gives c d a b, or b d a b. Eight lines wrap, for example a b c d a b c d.
    VerseForm f;
    f.characters = characters;
    f.lines = lines;
    f.firstLineRhymes = firstLineRhymes;
    for (int i = 0; i < lines; ++i) {
        Shape s = Shape((start + i) % 4);
        if (i == 0 && firstLineRhymes) s = start == A ? D : B;
        f.pattern.push_back(shapeOf(s, characters));
    }
    // This reads position 1 of the first line. For seven characters that position lies in the
    // prefix, so seven-character a (○○●●○○●) is level-start while five-character a (●●○○●) is not.
    f.levelStart = f.pattern[0][1] == kLevel;
    return f;
}

// Both and Unknown are never strict, so they never count as a break or a wrong position.
bool isStrict(ToneClass t) { return t == ToneClass::Level || t == ToneClass::Oblique; }
ToneClass classOf(QChar symbol) { return symbol == kLevel ? ToneClass::Level : ToneClass::Oblique; }

// The positions that must keep the pattern (二四六分明) and the last one; the others are free.
bool isChecked(int position, int characters) { return position % 2 == 1 || position == characters - 1; }

int breaks(const std::vector<VerseLine>& lines, const VerseForm& form) {
    int n = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        for (int p = 0; p < form.characters; ++p) {
            const ToneClass t = lines[i].tones[p].tone;
            // The checked positions are 1, 3 and 4 (0-based) for five characters, and 1, 3, 5 and
            // 6 for seven.
            if (isChecked(p, form.characters) && isStrict(t) && t != classOf(form.pattern[i][p])) ++n;
        }
    return n;
}

QString quoted(const QString& character) { return QStringLiteral("「%1」").arg(character); }
QString className(ToneClass t) { return t == ToneClass::Level ? QStringLiteral("平") : QStringLiteral("仄"); }

void checkLine(VerseLine& line, const QString& pattern, int characters) {
    for (int p = 0; p < characters; ++p) {
        const ToneClass t = line.tones[p].tone;
        const ToneClass want = classOf(pattern[p]);
        if (isChecked(p, characters) && isStrict(t) && t != want)
            line.findings << QStringLiteral("第%1字%2應%3，今為%4").arg(p + 1).arg(quoted(line.characters[p]),
                                                                          className(want), className(t));
    }
    // 孤平: in a line that ends level, the five-character core keeps at most one level character before
    // the rhyme, and that one not next to it.
    const int core = characters - 5;
    // For five characters, 仄平仄仄平 has one level character before the rhyme, at position 1, not next
    // to the rhyme, so it is 犯孤平. 仄仄仄平平 has its one level character at position 3 and passes. Both
    // counts as level, and any Unknown among the four skips the check.
    if (pattern.back() == kLevel) {
        int level = 0, where = -1;
        bool unknown = false;
        for (int p = 0; p < 4; ++p) {
            const ToneClass t = line.tones[core + p].tone;
            unknown = unknown || t == ToneClass::Unknown;
            if (t == ToneClass::Level || t == ToneClass::Both) ++level, where = p;
        }
        if (!unknown && (level == 0 || (level == 1 && where != 3))) line.findings << QStringLiteral("犯孤平");
    }
    // All three last tones must equal t exactly, so a Both or Unknown among them prevents either
    // finding. This runs on every line, whatever its pattern.
    const auto lastThree = [&](ToneClass t) {
        for (int p = characters - 3; p < characters; ++p)
            if (line.tones[p].tone != t) return false;
        return true;
    };
    if (lastThree(ToneClass::Level)) line.findings << QStringLiteral("三平尾");
    if (lastThree(ToneClass::Oblique)) line.findings << QStringLiteral("三仄尾");
}

// 對 within each couplet, 粘 between couplets, judged on the second character.
void checkJoins(std::vector<VerseLine>& lines) {
    // Odd i is the second line of a couplet and must differ from the line before (對). Even i opens
    // the next couplet and must match the line before (粘). Pairs with a non-strict tone are
    // skipped.
    for (size_t i = 1; i < lines.size(); ++i) {
        const ToneClass before = lines[i - 1].tones[1].tone, now = lines[i].tones[1].tone;
        if (!isStrict(before) || !isStrict(now)) continue;
        if (i % 2 == 1 && before == now)
            lines[i].findings << QStringLiteral("與上句失對（第2字皆為%1）").arg(className(now));
        if (i % 2 == 0 && before != now) lines[i].findings << QStringLiteral("與上聯失粘（第2字一平一仄）");
    }
}

QString rhymeFinding(const std::vector<VerseLine>& lines, const VerseForm& form) {
    QStringList characters;
    std::vector<const CharTone*> tones;
    for (size_t i = 0; i < lines.size(); ++i)
        if (i % 2 == 1 || (i == 0 && form.firstLineRhymes)) {
            characters << lines[i].characters.back();
            tones.push_back(&lines[i].tones.back());
        }
    // The rhyme most of them share; among equals, the one that comes first.
    QStringList order;
    // order keeps the first appearance of each rhyme, and only a strictly larger count replaces
    // best. So with 尤 and 東 both counted twice and 尤 seen first, 尤 wins.
    std::map<QString, int> count;
    for (const CharTone* t : tones)
        for (const QString& r : t->levelRhymes) {
            if (!count.count(r)) order << r;
            ++count[r];
        }
    // No rhyme character has any level rhyme, so no rhyme can be named.
    if (order.isEmpty()) return QStringLiteral("押韻：韻腳%1都查無平聲韻").arg(characters.join(u'、'));
    QString best = order.front();
    for (const QString& r : order)
        if (count[r] > count[best]) best = r;
    QStringList in, out;
    for (size_t i = 0; i < tones.size(); ++i) {
        // Characters outside best are told apart as having no reading at all, only oblique
        // readings, or level rhymes of other groups, which are listed.
        if (tones[i]->levelRhymes.contains(best)) {
            in << characters[i];
        } else if (tones[i]->tone == ToneClass::Unknown) {
            out << QStringLiteral("%1查無韻").arg(quoted(characters[i]));
        } else if (tones[i]->levelRhymes.isEmpty()) {
            out << QStringLiteral("%1是仄聲，不能押平聲韻").arg(quoted(characters[i]));
        } else {
            out << QStringLiteral("%1不在此韻（出韻，屬%2）").arg(quoted(characters[i]), tones[i]->levelRhymes.join(u'、'));
        }
    }
    QString text = QStringLiteral("押韻：%1（%2）").arg(best, in.join(u'、'));
    if (!out.isEmpty()) text += QStringLiteral("；") + out.join(QStringLiteral("；"));
    return text;
}

// Only 5 and 4 are tested; anything else reads as 七 and 律詩, which for regular poems means 7 and 8.
QString formName(const VerseForm& f) {
    return QStringLiteral("體裁：%1言%2，%3起，首句%4")
        .arg(f.characters == 5 ? QStringLiteral("五") : QStringLiteral("七"),
             f.lines == 4 ? QStringLiteral("絕句") : QStringLiteral("律詩"),
             f.levelStart ? QStringLiteral("平") : QStringLiteral("仄"),
             f.firstLineRhymes ? QStringLiteral("入韻") : QStringLiteral("不入韻"));
}

}  // namespace

// Readings of one character are merged: a 下平 reading and a 入聲 reading give Both with entering set.
// levelRhymes keeps each level rhyme once, in reading order.
VerseIndex::VerseIndex(const std::vector<RhymeReading>& readings) {
    for (const RhymeReading& r : readings) {
        const QString rhyme = r.rhyme.trimmed();
        if (rhyme.isEmpty() || r.type.trimmed() == u"白") continue;
        CharTone& t = m_tones[r.hanWord];
        const ToneClass c = isLevelRhyme(rhyme) ? ToneClass::Level : ToneClass::Oblique;
        // The first reading sets the class. A later reading of the other class turns it into Both,
        // which then stays.
        t.tone = t.tone == ToneClass::Unknown || t.tone == c ? c : ToneClass::Both;
        t.entering = t.entering || isEnteringRhyme(rhyme);
        if (c == ToneClass::Level && !t.levelRhymes.contains(rhyme)) t.levelRhymes << rhyme;
    }
}

VerseIndex VerseIndex::fromDataset(const Dataset& d) {
    std::vector<RhymeReading> readings;
    readings.reserve(d.size());
    const int han = d.fieldIndex(u"HanWord"), type = d.fieldIndex(u"Ptype"), rhyme = d.fieldIndex(u"PoemRhyme");
    for (int r = 0; r < d.size(); ++r)
        readings.push_back({d.value(r, han).toString(), d.value(r, type).toString(), d.value(r, rhyme).toString()});
    return VerseIndex(readings);
}

// An absent character yields a default CharTone: Unknown, not entering, with no rhymes.
CharTone VerseIndex::toneOf(const QString& character) const { return m_tones.value(character); }

QChar toneSymbol(ToneClass tone) {
    switch (tone) {
    case ToneClass::Level: return kLevel;
    case ToneClass::Oblique: return kOblique;
    case ToneClass::Both: return QChar(0x25D0);  // ◐
    case ToneClass::Unknown: break;
    }
    return QChar(0xFF1F);  // ？
}

// Whitespace is removed inside each piece, so 床前 明月光 is one line of five. Empty pieces from
// doubled separators are dropped.
QStringList verseLines(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[，。、？！,.?!\\r\\n]"));
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    QStringList lines;
    for (QString line : text.split(separators)) {
        line.remove(blanks);
        if (!line.isEmpty()) lines << line;
    }
    return lines;
}

VerseReport checkVerse(const QString& text, const VerseIndex& index) {
    VerseReport report;
    QStringList lines = verseLines(text);
    // Returns the characters per line, 5 or 7, or 0 when the lines are not 4 or 8 of one such
    // length.
    const auto regular = [](const QStringList& ls) {
        if (ls.size() != 4 && ls.size() != 8) return 0;
        const qsizetype n = characters(ls.front()).size();
        if (n != 5 && n != 7) return 0;
        for (const QString& l : ls)
            if (characters(l).size() != n) return 0;
        return int(n);
    };
    // A first line that does not fit a poem that fits without it is the title.
    if (!regular(lines) && lines.size() > 1 && regular(lines.mid(1))) report.title = lines.takeFirst();
    for (const QString& l : lines) {
        VerseLine line;
        line.text = l;
        line.characters = characters(l);
        for (const QString& c : line.characters) line.tones.push_back(index.toneOf(c));
        report.lines.push_back(std::move(line));
    }
    const int length = regular(lines);
    if (!length) {
        report.findings << QStringLiteral("不是四句或八句、每句五字或七字的近體詩：只標出平仄。");
        return report;
    }
    // The standard form it keeps best.
    std::optional<VerseForm> best;
    int fewest = 0;
    // The candidates are tried in the order a, a rhyming, c, c rhyming, and ties keep the earlier
    // one.
    for (Shape start : {A, C})
        for (bool rhymes : {false, true}) {
            VerseForm f = formOf(length, int(lines.size()), start, rhymes);
            const int n = breaks(report.lines, f);
            if (!best || n < fewest) best = std::move(f), fewest = n;
        }
    for (size_t i = 0; i < report.lines.size(); ++i) checkLine(report.lines[i], best->pattern[i], length);
    checkJoins(report.lines);
    report.findings << formName(*best) << rhymeFinding(report.lines, *best);
    report.form = std::move(best);
    return report;
}

QString verseReportText(const VerseReport& report) {
    QStringList out;
    out << QStringLiteral("平仄：○平 ●仄 ◐平仄兩讀 ？查無；入：入聲字");
    if (!report.title.isEmpty()) out << QStringLiteral("題：") + report.title;
    for (size_t i = 0; i < report.lines.size(); ++i) {
        const VerseLine& line = report.lines[i];
        QString symbols, entering;
        for (const CharTone& t : line.tones) {
            symbols += toneSymbol(t.tone);
            // Each character gets a mark or a full-width space, so the 入 marks stay in step with
            // the symbols above. Trailing spaces are then chopped, and an empty row is left out.
            entering += t.entering ? QChar(u'入') : kFullWidthSpace;
        }
        while (entering.endsWith(kFullWidthSpace)) entering.chop(1);
        out << QString() << line.text << symbols;
        if (!entering.isEmpty()) out << entering;
        if (report.form) {
            out << QStringLiteral("格律：") + QString(report.form->pattern[i]);
            out << (line.findings.isEmpty() ? QStringLiteral("合律") : line.findings.join(QStringLiteral("；")));
        }
    }
    out << QString();
    out << report.findings;
    return out.join(u'\n') + u'\n';
}

}  // namespace telvora
