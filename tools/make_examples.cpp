// Makes the example drafts of the editor from the real dictionary: for each poem of
// data/example_poems.tsv a draft (title and poet on line 1, one verse a line, the rhyming characters in
// purple) whose readings are literary ones from the dictionary (common ones where it has none), those
// of the rhyming characters in the poem's rhyme, written in the Pingshui notation where the dictionary
// has it; then its picture.
//   make_examples DICTIONARY POEMS.tsv OUT_FOLDER FONT.ttf
// Writes OUT_FOLDER/<file>.tgb and <file>.jpg, and good.jpg (the first poem's picture).
#include "dictionary.h"
#include "draft_file.h"
#include "fonts.h"
#include "page_painter.h"
#include "text_conversion.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <cstdio>
#include <functional>

using namespace telvora;

namespace {

struct Reading {
    QString tailo, wu, pingshui, rhyme2;
    std::optional<int> hong;
};

QStringList rhymesOf(Dataset& readings, const QString& han);

// The rhyme most of a character's readings have (its usual sound in the rhyme books), or empty.
QString usualRhyme(Dataset& readings, const QString& han) {
    readings.setFilter(QStringLiteral("HanWord =") + filter::quote(han), {false});
    QMap<QString, int> votes;
    for (int r = 0; r < readings.size(); ++r)
        if (!readings.value(r, u"PoemRhyme").isEmpty()) ++votes[readings.value(r, u"PoemRhyme").toString()];
    QString best;
    for (auto it = votes.cbegin(); it != votes.cend(); ++it)
        if (best.isEmpty() || it.value() > votes.value(best)) best = it.key();
    return best;
}

// The reading of a character for a verse: a literary reading (else a common one) in the poem's rhyme
// when the character stands where the poem rhymes, elsewhere in the rhyme most of its readings have;
// then one with any Pingshui rhyme; the first reading when nothing else fits.
std::optional<Reading> chooseReading(Dataset& readings, const QString& han, QString rhyme) {
    if (rhyme.isEmpty()) rhyme = usualRhyme(readings, han);
    readings.setFilter(QStringLiteral("HanWord =") + filter::quote(han), {false});
    int best = -1;
    const auto pick = [&](QChar type, const std::function<bool(QStringView)>& fits) {
        for (int r = 0; r < readings.size() && best < 0; ++r)
            if (readings.value(r, u"Ptype").startsWith(type) && fits(readings.value(r, u"PoemRhyme"))) best = r;
    };
    for (const char16_t type : {u'文', u'通'}) {
        if (!rhyme.isEmpty()) pick(QChar(type), [&](QStringView r) { return r == rhyme; });
        pick(QChar(type), [](QStringView r) { return !r.isEmpty(); });
        pick(QChar(type), [](QStringView) { return true; });
    }
    if (best < 0 && readings.size() > 0) best = 0;
    if (best < 0) return std::nullopt;
    bool ok = false;
    const int hong = readings.value(best, u"hong5se3").toInt(&ok);
    return Reading{readings.value(best, u"HanSpell").toString(), readings.value(best, u"Spell_P").toString(),
                   readings.value(best, u"Spell_P_Han").toString(), readings.value(best, u"PoemRhyme2").toString(),
                   ok ? std::optional<int>(hong) : std::nullopt};
}

// The Pingshui rhymes of a character's literary and common readings.
QStringList rhymesOf(Dataset& readings, const QString& han) {
    readings.setFilter(QStringLiteral("HanWord =") + filter::quote(han), {false});
    QStringList rhymes;
    for (int r = 0; r < readings.size(); ++r) {
        const QString rhyme = readings.value(r, u"PoemRhyme").toString();
        const QStringView type = readings.value(r, u"Ptype");
        if (!rhyme.isEmpty() && (type.startsWith(u'文') || type.startsWith(u'通')) && !rhymes.contains(rhyme)) rhymes << rhyme;
    }
    return rhymes;
}

// The last character of a verse, before its punctuation.
QString lastOf(const QStringList& chars) {
    for (qsizetype k = chars.size() - 1; k >= 0; --k)
        if (chars[k] != u"，" && chars[k] != u"。") return chars[k];
    return {};
}

// The poem's rhyme: the one most of the even verses' last characters share (the rhyme of a regulated
// verse); empty when they share none.
QString poemRhyme(Dataset& readings, const QStringList& verses) {
    QMap<QString, int> votes;
    for (qsizetype v = 1; v < verses.size(); v += 2)
        for (const QString& rhyme : rhymesOf(readings, lastOf(characters(verses[v])))) ++votes[rhyme];
    QString best;
    for (auto it = votes.cbegin(); it != votes.cend(); ++it)
        if (best.isEmpty() || it.value() > votes.value(best)) best = it.key();
    return best;
}

void addRow(DraftTable& table, int line, int no, const QString& han, Dataset& readings, const QString& colour,
            const QString& rhyme = {}) {
    DraftRecord r;
    r.LineNo = float(line);
    r.No = float(no);
    r.HanWord = han;
    r.TimeSeq = QStringLiteral("");
    r.Color = colour;
    r.Modified_tone = QStringLiteral("N");
    if (!han.isEmpty() && han != u"，" && han != u"。") {
        if (const auto reading = chooseReading(readings, han, rhyme)) {
            r.TaiLo0 = r.TaiLo = reading->tailo;
            r.Spell_P0 = reading->wu;
            r.Spell_P0_Han = reading->pingshui;
            r.Spell_P = reading->pingshui.trimmed().isEmpty() ? reading->wu : reading->pingshui;
            r.PoemRhyme2 = reading->rhyme2;
            r.Hong5Se3 = reading->hong;
        }
    }
    table.insert(std::move(r));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_examples DICTIONARY POEMS.tsv OUT_FOLDER FONT.ttf\n");
        return 2;
    }
    installFontSubstitutions();
    ensureAnnotationFont(QString::fromLocal8Bit(argv[4]));
    DictionaryConnection db;
    if (auto e = db.open(ConnectionSettings::dictionaryAt(QString::fromLocal8Bit(argv[1])))) return std::fprintf(stderr, "%s\n", qPrintable(e->text)), 1;
    Dataset readings = std::get<Dataset>(db.openQuery(QString::fromLatin1(kSqlTelvoraTable)));
    QFile poems(QString::fromLocal8Bit(argv[2]));
    if (!poems.open(QIODevice::ReadOnly)) return 1;
    const QString out = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(out);

    bool first = true;
    bool header = true;
    for (const QByteArray& raw : poems.readAll().split('\n')) {
        if (raw.startsWith('#') || raw.trimmed().isEmpty()) continue;
        if (header) {
            header = false;
            continue;
        }
        const QStringList cells = QString::fromUtf8(raw).split(u'\t');
        if (cells.size() < 4) continue;
        const QString title = cells[1], poet = cells[2];
        const QStringList verses = cells[3].split(u'|');

        Draft draft;
        draft.pingshuiNotation = true;
        draft.remark = poet + QStringLiteral("〈") + title + QStringLiteral("〉");
        int no = 1;
        addRow(draft.table, 1, no++, {}, readings, {});
        for (const QString& c : characters(title)) addRow(draft.table, 1, no++, c, readings, {});
        addRow(draft.table, 1, no++, {}, readings, {});
        for (const QString& c : characters(poet)) addRow(draft.table, 1, no++, c, readings, {});
        const QString rhyme = poemRhyme(readings, verses);
        for (int v = 0; v < verses.size(); ++v) {
            const QStringList chars = characters(verses[v]);
            const QString last = lastOf(chars);
            // Every couplet ends on the rhyme; the first verse rhymes when its last character can.
            const bool rhymes = v % 2 == 1 || (v == 0 && rhymesOf(readings, last).contains(rhyme));
            bool coloured = false;
            for (int k = 0; k < chars.size(); ++k) {
                const bool isRhyme = rhymes && !coloured && chars[k] == last && k >= chars.size() - 2;
                coloured = coloured || isRhyme;
                addRow(draft.table, v + 2, k + 1, chars[k], readings, isRhyme ? QStringLiteral("Purple") : QString(),
                       isRhyme ? rhyme : QString());
            }
        }
        const LayoutResult layout = layoutPage(draft.table.rows(), draft.settings);
        for (int row = 0; row < draft.table.size(); ++row) {
            DraftRecord r = draft.table.at(row);
            r.rander_x = float(layout.page->origins[row].first);
            r.rander_y = float(layout.page->origins[row].second);
            draft.table.replace(row, r);
        }
        QFile tgb(out + u'/' + cells[0] + QStringLiteral(".tgb"));
        if (!tgb.open(QIODevice::WriteOnly) || tgb.write(writeDraft(draft)) < 0) return 1;
        const QImage image = paintPage(*layout.page, draft.aaLevel);
        if (saveImage(image, out + u'/' + cells[0] + QStringLiteral(".jpg"))) return 1;
        if (first && saveImage(image, out + QStringLiteral("/good.jpg"))) return 1;
        first = false;
    }
    return 0;
}
