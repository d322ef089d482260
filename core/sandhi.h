// Tone sandhi (轉調) of the annotation editor: the tone marks of the Zhuyin notation and the step that
// turns a citation reading (Tâi-lô with its tone digit last, Zhuyin with its tone mark last) into the
// form read with sandhi, e.g. tai5 ㄉㄞˊ -> tai5.7 ㄉㄞ├ (or tai5.3 ㄉㄞ└ in the Quanzhou-leaning accent).
#pragma once

#include <QString>

namespace telvora {

// Tone marks and entering finals that are not plain characters (private use of the annotation font).
namespace mark {
inline constexpr char16_t kTone6 = 0xF701;
inline constexpr char16_t kTone6As2 = 0xF702;
inline constexpr char16_t kTone6Near7 = 0xF705;
inline constexpr char16_t kP8 = 0xF6F0, kT8 = 0xF6F1, kK8 = 0xF6F2, kH8 = 0xF6F3;
}  // namespace mark

struct Annotation {
    QString tailo;
    QString zhuyin;
    bool operator==(const Annotation&) const = default;
};

// The fourteen ordered tests of the sandhi step; a syllable none recognises comes back unchanged.
Annotation applySandhi(const QString& tailo, const QString& zhuyin, bool quanzhou);

// A draft row's output annotation from its citation fields: with the flag "Y" (blanks around it
// ignored) the sandhi form, else the citation form. The Pingshui notation falls back to Wu's when empty.
struct CitationFields {
    QString tailo0;      // TaiLo0
    QString spellP0;     // Spell_P0, Wu Shouli notation
    QString spellP0Han;  // Spell_P0_Han, Pingshui notation
    QString modifiedTone;
};
Annotation rowOutput(const CitationFields& row, bool pingshuiNotation, bool quanzhou);

}  // namespace telvora
