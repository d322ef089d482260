/*
 * Builds the button table once from a 13-column resource table and serves every lookup from that
 * single static copy. keyButton searches it linearly by key, and keyPiece follows a button's
 * shares key to the button whose pieces it appends. rhymeHint scans dictionary rows for up to
 * three example characters whose rhyme group and Tâi-lô final fit the button.
 */
#include "keyboard.h"

#include "tsv_table.h"

#include <QRegularExpression>

namespace telvora {
namespace {

std::vector<KeyButton> load() {
    std::vector<KeyButton> buttons;
    // Columns 5 to 9 and 11 pass through unescapeCodePoints, and the other text columns are taken
    // as they are; only a column 10 reading exactly "tone" sets the flag, and the notes split on
    // "|" with empty parts dropped.
    for (const QStringList& c : readTable(QStringLiteral(":/telvora/keyboard_buttons.tsv"), 13))
        buttons.push_back({c[0], c[1], c[2], c[3], c[4], unescapeCodePoints(c[5]), unescapeCodePoints(c[6]),
                           unescapeCodePoints(c[7]), unescapeCodePoints(c[8]), unescapeCodePoints(c[9]),
                           c[10] == u"tone", unescapeCodePoints(c[11]), c[12].split(u'|', Qt::SkipEmptyParts)});
    return buttons;
}

// The Tâi-lô final of a syllable: without its initial and tone digit.
QString finalOf(QStringView tailo) {
    // Longer initials come before their prefixes, so "tsh" is tried before "ts" and "ng" before
    // "n"; the first match wins.
    static const char* const initials[] = {"tsh", "ts", "ph", "th", "kh", "ng", "p", "b", "m", "t",
                                           "n",   "l",  "k",  "g",  "h",  "s",  "j"};
    // chopped(1) drops the last character as the tone digit; for example, "tong1" becomes "tong",
    // and removing "t" leaves the final "ong".
    QStringView body = tailo.isEmpty() ? tailo : tailo.chopped(1);
    for (const char* ini : initials) {
        const QLatin1String i(ini);
        // An initial is removed only when something remains after it, so a body made of an initial
        // alone, such as "ng", is returned whole.
        if (body.startsWith(i) && body.size() > i.size()) return body.mid(i.size()).toString();
    }
    return body.toString();
}

}  // namespace

const std::vector<KeyButton>& keyboardButtons() {
    // The function-local static loads the table on first use, so the returned reference and the
    // pointers from keyButton stay valid for the rest of the program.
    static const std::vector<KeyButton> buttons = load();
    return buttons;
}

const KeyButton* keyButton(const QString& key) {
    for (const KeyButton& b : keyboardButtons())
        if (b.key == key) return &b;
    return nullptr;
}

KeyPiece keyPiece(const KeyButton& button, bool sandhiBox) {
    const KeyButton* handler = button.shares.isEmpty() ? &button : keyButton(button.shares);
    // A shares key that names no button falls back to the button's own pieces.
    if (!handler) handler = &button;
    if (handler->tone && sandhiBox) return {handler->zhuyinSandhi, handler->tailoSandhi};
    return {handler->zhuyin, handler->tailo};
}

QString rhymeHint(const KeyButton& button, const Dataset& readings) {
    const QStringList groups = button.group.split(u'/', Qt::SkipEmptyParts);
    // The final a reading must have: the button's Tâi-lô, with the entering consonant its caption names.
    QString final = button.tailo;
    static const QRegularExpression entering(QStringLiteral("[ㆴㆵㆶ]"));
    const QRegularExpressionMatch stop = entering.match(button.caption);
    // A ㆴ, ㆵ or ㆶ in the caption adds p, t or k to the final; for example, Tâi-lô "a" with ㆵ in
    // the caption looks for readings whose final is "at".
    if (stop.hasMatch()) final += stop.captured() == u"ㆴ" ? u'p' : stop.captured() == u"ㆵ" ? u't' : u'k';

    QStringList examples;
    const int han = readings.fieldIndex(u"HanWord"), spell = readings.fieldIndex(u"HanSpell"),
              rhyme = readings.fieldIndex(u"PoemRhyme"), type = readings.fieldIndex(u"Ptype"),
              wu = readings.fieldIndex(u"Spell_P"), pingshui = readings.fieldIndex(u"Spell_P_Han");
    QStringList seen;
    // The loop stops after three distinct examples, and a dataset without a HanWord field yields
    // none.
    for (int r = 0; r < readings.size() && examples.size() < 3 && han >= 0; ++r) {
        const QStringView t = readings.value(r, type);
        // Only readings whose Ptype begins with 文 or 通 are used as examples.
        if (t.isEmpty() || (t.front() != u'文' && t.front() != u'通')) continue;
        const QStringView poemRhyme = readings.value(r, rhyme);
        bool inGroup = false;
        for (const QString& g : groups) inGroup = inGroup || poemRhyme.startsWith(g);
        if (!inGroup || finalOf(readings.value(r, spell)) != final) continue;
        const QString c = readings.value(r, han).toString();
        if (seen.contains(c)) continue;
        seen << c;
        // Spell_P_Han is shown when it holds non-blank text; otherwise Spell_P is used.
        const QStringView z = readings.value(r, pingshui).trimmed().isEmpty() ? readings.value(r, wu) : readings.value(r, pingshui);
        examples << c + u'（' + z.toString() + u' ' + readings.value(r, spell).toString() + u'）';
    }
    QString hint = button.caption.trimmed() + u'：' + button.group + QStringLiteral(" [") + button.zhuyin +
                   QStringLiteral("]（韻母讀 ") + final + u'）';
    if (!examples.isEmpty()) hint += QStringLiteral("例：") + examples.join(u' ');
    return hint;
}

}  // namespace telvora
