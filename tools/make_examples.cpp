// Makes the example drafts of the editor from the real dictionary: for each poem of
// data/example_poems.tsv a draft (title and poet on line 1, one verse a line, the rhyme characters in
// purple) whose readings are the dictionary's first literary reading of each character (else its first
// common one), written in the Pingshui notation where the dictionary has it; then its picture.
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
#include <cstdio>

using namespace telvora;

namespace {

struct Reading {
    QString tailo, wu, pingshui, rhyme2;
    std::optional<int> hong;
};

// The first literary reading of a character, else its first common one, else its first.
std::optional<Reading> chooseReading(Dataset& readings, const QString& han) {
    readings.setFilter(QStringLiteral("HanWord =") + filter::quote(han), {false});
    int best = -1;
    for (const char16_t type : {u'文', u'通'}) {
        for (int r = 0; r < readings.size() && best < 0; ++r)
            if (readings.value(r, u"Ptype").startsWith(QChar(type))) best = r;
    }
    if (best < 0 && readings.size() > 0) best = 0;
    if (best < 0) return std::nullopt;
    bool ok = false;
    const int hong = readings.value(best, u"hong5se3").toInt(&ok);
    return Reading{readings.value(best, u"HanSpell").toString(), readings.value(best, u"Spell_P").toString(),
                   readings.value(best, u"Spell_P_Han").toString(), readings.value(best, u"PoemRhyme2").toString(),
                   ok ? std::optional<int>(hong) : std::nullopt};
}

void addRow(DraftTable& table, int line, int no, const QString& han, Dataset& readings, const QString& colour) {
    DraftRecord r;
    r.LineNo = float(line);
    r.No = float(no);
    r.HanWord = han;
    r.TimeSeq = QStringLiteral("");
    r.Color = colour;
    r.Modified_tone = QStringLiteral("N");
    if (!han.isEmpty() && han != u"，" && han != u"。") {
        if (const auto reading = chooseReading(readings, han)) {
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
    if (auto e = db.open({QString::fromLocal8Bit(argv[1]), {}})) return std::fprintf(stderr, "%s\n", qPrintable(e->text)), 1;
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
        for (int v = 0; v < verses.size(); ++v) {
            const QStringList chars = characters(verses[v]);
            for (int k = 0; k < chars.size(); ++k) {
                // The last character of a verse that ends a couplet rhymes.
                const bool rhyme = k == chars.size() - 2 && (v % 2 == 1 || v == 0);
                addRow(draft.table, v + 2, k + 1, chars[k], readings, rhyme ? QStringLiteral("Purple") : QString());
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
