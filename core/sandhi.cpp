#include "sandhi.h"

namespace telvora {
namespace {

QString chopped(const QString& z) { return z.isEmpty() ? z : z.chopped(1); }

}  // namespace

Annotation applySandhi(const QString& tailo, const QString& zhuyin, bool quanzhou) {
    QString s = tailo, z = zhuyin;
    // Both taken once: every test looks at the citation form, even after earlier tests changed s and z.
    const QChar d = tailo.isEmpty() ? QChar() : tailo.back();
    const QChar m = zhuyin.isEmpty() ? QChar() : zhuyin.back();

    if (d == u'1' || d == u'5' || m == u' ' || m == u'ˊ') {
        if (quanzhou && d == u'5') {
            s += QStringLiteral(".3");
            z = chopped(z) + u'└';
        } else {
            s += QStringLiteral(".7");
            if ((d == u'1' && m == u' ') || d == u'5')
                z = chopped(z) + u'├';
            else
                z += u'├';  // a tone-1 syllable written without a mark gets the mark added
        }
    }
    // The remaining tests: (condition on d or m) -> suffix and the replacement of the last character.
    struct Step {
        QChar digit, final;
        const char16_t* suffix;
        char16_t replacement;
    };
    static const Step steps[] = {
        {u'2', {}, u".1", u' '},
        {u'3', {}, u".2", u'ˋ'},
        {u'7', {}, u".3", u'└'},
        {{}, QChar(mark::kTone6As2), u".1", u' '},
        {{}, QChar(mark::kTone6Near7), u".3", u'└'},
        {{}, u'ㆴ', u".8", mark::kP8},
        {{}, QChar(mark::kP8), u".4", u'ㆴ'},
        {{}, u'ㆵ', u".8", mark::kT8},
        {{}, QChar(mark::kT8), u".4", u'ㆵ'},
        {{}, u'ㆶ', u".8", mark::kK8},
        {{}, QChar(mark::kK8), u".4", u'ㆶ'},
        {{}, u'ㆷ', u".2", u'ˋ'},
        {{}, QChar(mark::kH8), u".3", u'└'},
    };
    for (const Step& step : steps) {
        const bool applies = step.digit.isNull() ? (!m.isNull() && m == step.final) : (!d.isNull() && d == step.digit);
        if (!applies) continue;
        s += QString::fromUtf16(step.suffix);
        z = chopped(z) + QChar(step.replacement);
    }
    return {s, z};
}

Annotation rowOutput(const CitationFields& row, bool pingshuiNotation, bool quanzhou) {
    const QString t0 = row.tailo0.trimmed();
    const QString w0 = row.spellP0;
    const QString wH = row.spellP0Han.trimmed().isEmpty() ? w0 : row.spellP0Han;
    const QString z = pingshuiNotation ? wH : w0;
    if (row.modifiedTone.trimmed() == u"Y") return applySandhi(t0, z, quanzhou);
    return {t0, z};
}

}  // namespace telvora
