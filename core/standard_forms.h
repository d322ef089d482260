// Readings in the standard written forms, readable outside this system with any common CJK font: the
// system's Zhuyin (tone marks └ ├ and private-use symbols of the annotation font) as Unicode Bopomofo,
// and Tâi-lô with tone numbers as Tâi-lô with tone diacritics. Table-driven (data/zhuyin_standard.tsv)
// and pure; it never changes the dictionary or a draft.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace telvora {

// Every symbol of the system's Zhuyin that is not standard, with its standard form and what it is.
struct ZhuyinSymbol {
    char16_t code;
    QString standard;
    QString meaning;
};
const std::vector<ZhuyinSymbol>& zhuyinSymbols();

// Zhuyin in standard Bopomofo: ˪ ˫ for tones 3 and 7, ㆴ ㆵ ㆶ ㆷ followed by U+0358 for tone 8, each
// derived letter as its base letter; other characters stay. The blank that writes tone 1 goes.
QString standardZhuyin(const QString& zhuyin);

// Tâi-lô with tone diacritics (tai5 → tâi, pat8 → pa̍t, hong7 → hōng, kue3 → kuè, oo5 → ôo, iu5 → iû,
// ng5 → n̂g), in NFC. A sandhi form "tai5.7" is written in its resulting tone (tāi). Every syllable
// with a tone digit in the text is converted; everything else stays as it is.
QString standardTailo(const QString& text);

// Both, for a text that may hold either (a conversion's output, a copied row).
QString standardForms(const QString& text);

// A field of the dictionary or a draft in its standard form: the Zhuyin fields (Spell_P, Spell_P_Han,
// Spell_P0, Spell_P0_Han) and the Tâi-lô fields (HanSpell, TaiLo, TaiLo0) converted, others as they are.
QString standardField(QStringView field, const QString& value);

}  // namespace telvora
