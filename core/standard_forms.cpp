#include "standard_forms.h"

#include "tsv_table.h"

#include <QHash>
#include <QRegularExpression>

namespace telvora {
namespace {

const QHash<char16_t, QString>& symbolMap() {
    static const QHash<char16_t, QString> map = [] {
        QHash<char16_t, QString> m;
        for (const ZhuyinSymbol& s : zhuyinSymbols()) m.insert(s.code, s.standard);
        return m;
    }();
    return map;
}

// `c` in its standard form, appended to `out`.
void appendStandard(QChar c, QString& out) {
    const auto standard = symbolMap().constFind(c.unicode());
    if (standard != symbolMap().constEnd()) out += *standard;
    else out += c;
}

bool isBopomofo(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3105 && u <= 0x312F) || (u >= 0x31A0 && u <= 0x31BF) || symbolMap().contains(u);
}

// The combining tone mark of each Tâi-lô tone (none for 1 and 4).
QChar toneMark(int tone) {
    switch (tone) {
    case 2: return QChar(0x0301);
    case 3: return QChar(0x0300);
    case 5: return QChar(0x0302);
    case 6: return QChar(0x030C);
    case 7: return QChar(0x0304);
    case 8: return QChar(0x030D);
    case 9: return QChar(0x030B);
    default: return QChar();
    }
}

// Where the tone mark goes: a; else o of oo, e, o; else the second of iu / ui, or i, u; else the n of
// a syllabic ng, or m. -1 when the syllable has none of them.
qsizetype markPlace(const QString& syllable) {
    const QString s = syllable.toLower();
    if (const qsizetype a = s.indexOf(u'a'); a >= 0) return a;
    if (const qsizetype oo = s.indexOf(u"oo"); oo >= 0) return oo;
    if (const qsizetype e = s.indexOf(u'e'); e >= 0) return e;
    if (const qsizetype o = s.indexOf(u'o'); o >= 0) return o;
    const qsizetype i = s.lastIndexOf(u'i'), u = s.lastIndexOf(u'u');
    if (i >= 0 || u >= 0) return std::max(i, u);
    if (const qsizetype ng = s.indexOf(u"ng"); ng >= 0) return ng;
    return s.indexOf(u'm');
}

}  // namespace

const std::vector<ZhuyinSymbol>& zhuyinSymbols() {
    static const std::vector<ZhuyinSymbol> symbols = [] {
        std::vector<ZhuyinSymbol> out;
        for (const QStringList& c : readTable(QStringLiteral(":/telvora/zhuyin_standard.tsv"), 3))
            out.push_back({char16_t(c[0].toUShort(nullptr, 16)), c[1], c[2]});
        return out;
    }();
    return symbols;
}

QString standardZhuyin(const QString& zhuyin) {
    QString out;
    out.reserve(zhuyin.size() + 2);
    for (qsizetype i = 0; i < zhuyin.size(); ++i) {
        const QChar c = zhuyin[i];
        // A blank right after a syllable writes tone 1: the standard writes nothing.
        if (c == u' ' && i > 0 && isBopomofo(zhuyin[i - 1]) && (i + 1 == zhuyin.size() || !isBopomofo(zhuyin[i + 1])))
            continue;
        appendStandard(c, out);
    }
    return out.trimmed();
}

QString standardTailo(const QString& text) {
    static const QRegularExpression syllable(QStringLiteral("([A-Za-z]+)([1-9])(?:\\.([1-9]))?(?![0-9])"));
    QString out;
    qsizetype done = 0;
    for (auto it = syllable.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(done, m.capturedStart() - done);
        done = m.capturedEnd();
        const QString letters = m.captured(1);
        const int tone = (m.captured(3).isEmpty() ? m.captured(2) : m.captured(3)).toInt();
        const QChar mark = toneMark(tone);
        const qsizetype place = markPlace(letters);
        if (mark.isNull()) {
            out += letters;  // tones 1 and 4 have no mark
        } else if (place < 0) {
            out += m.captured(0);  // nothing to carry the mark: left as written
        } else {
            QString marked = letters;
            marked.insert(place + 1, mark);
            out += marked.normalized(QString::NormalizationForm_C);
        }
    }
    out += QStringView(text).mid(done);
    return out;
}

QString standardForms(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) appendStandard(c, out);
    return standardTailo(out);
}

QString standardField(QStringView field, const QString& value) {
    for (const char* zhuyin : {"Spell_P", "Spell_P_Han", "Spell_P0", "Spell_P0_Han"})
        if (field.compare(QLatin1String(zhuyin), Qt::CaseInsensitive) == 0) return standardZhuyin(value);
    for (const char* tailo : {"HanSpell", "TaiLo", "TaiLo0"})
        if (field.compare(QLatin1String(tailo), Qt::CaseInsensitive) == 0) return standardTailo(value);
    return value;
}

}  // namespace telvora
