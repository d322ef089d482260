/*
 * Checks the standard-form conversions against fixed expectations: Tâi-lô tone numbers become
 * diacritics, the system's Zhuyin becomes Unicode Bopomofo, the symbol table covers the font's
 * private-use range, and a field's name picks its conversion. Each case table runs in a loop that
 * streams the input on failure, so the failing case is named.
 */
#include "standard_forms.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace telvora {
namespace {

// Every placement the Tâi-lô rules tell apart, each tone's mark, sandhi forms and text around them.
TEST(StandardForms, TailoDiacritics) {
    // "p4" loses its digit because tone 4 has no mark, while "p8" stays whole because markPlace
    // finds no vowel, ng or m to carry it; "tai5.7" takes the second digit, so tone 7.
    const struct {
        const char* numbered;
        const char* marked;
    } cases[] = {
        {"tai5", "tâi"},      {"pat8", "pa̍t"},       {"hong7", "hōng"},   {"kue3", "kuè"},     {"oo5", "ôo"},
        {"iu5", "iû"},        {"ng5", "n̂g"},         {"ui2", "uí"},       {"hm5", "hm̂"},       {"mng5", "mn̂g"},
        {"iau1", "iau"},      {"tsit4", "tsit"},      {"sann6", "sǎnn"},   {"ioh8", "io̍h"},     {"tsiunn7", "tsiūnn"},
        {"ainn7", "āinn"},    {"thinn1", "thinn"},    {"ka9", "ka̋"},       {"tai5.7", "tāi"},    {"hong1.7", "hōng"},
        {"Tai5-uan5", "Tâi-uân"}, {"tai5,gi2 , bun5", "tâi,gí , bûn"},  {"p4", "p"},          {"p8", "p8"},
        {"通 tong1  。 (文 pat4)", "通 tong  。 (文 pat)"},              {"無字", "無字"},
    };
    for (const auto& c : cases) EXPECT_EQ(standardTailo(QString::fromUtf8(c.numbered)), QString::fromUtf8(c.marked)) << c.numbered;
    // Precomposed where Unicode has the letter: â is one code point.
    EXPECT_EQ(standardTailo("tai5").size(), 3);
}

// The private-use codes go through the symbol table to one or more standard characters, for
// example an entering-tone code to a final letter plus U+0358, and the blank after "ㄉㄤ" goes
// because it follows a Bopomofo letter and ends the text.
TEST(StandardForms, ZhuyinToneMarksEnteringFinalsAndDerivedLetters) {
    const auto pua = [](char16_t c) { return QString(QChar(c)); };
    const QString dot = QString(QChar(0x0358));
    const struct {
        QString system, standard;
    } cases[] = {
        {"ㄉㄞˊ", "ㄉㄞˊ"},
        {"ㄉㄤ ", "ㄉㄤ"},  // the blank of tone 1
        {"ㄅㄨㆤ└", "ㄅㄨㆤ˪"},
        {"ㄇㄚ├", "ㄇㄚ˫"},
        {"ㄌㄚ" + pua(0xF6F0), "ㄌㄚㆴ" + dot},
        {"ㄅㄨ" + pua(0xF6F1), "ㄅㄨㆵ" + dot},
        {"ㄅㆦ" + pua(0xF6F2), "ㄅㆦㆶ" + dot},
        {"ㄇㄧ" + pua(0xF6F3), "ㄇㄧㆷ" + dot},
        {"ㄆ" + pua(0xF6B9) + pua(0xF6F2), "ㄆㆦㆶ" + dot},
        {"ㄒㄧ" + pua(0xF6CC), "ㄒㄧㆲ"},
        {pua(0xF6C4) + pua(0xF6D9) + pua(0xF6E0) + "ˋ", "ㄏㄨㄢˋ"},
        {"ㄉㄞ" + pua(0xF701), "ㄉㄞˇ"},
        {"ㄉㄞ├, ㆣㄧˋ", "ㄉㄞ˫, ㆣㄧˋ"},
    };
    for (const auto& c : cases) EXPECT_EQ(standardZhuyin(c.system), c.standard) << c.system.toStdString();
}

// Every private-use symbol of the annotation font has a standard form made only of standard characters.
TEST(StandardForms, EverySymbolOfTheFontHasAStandardForm) {
    std::vector<char16_t> codes;
    for (const ZhuyinSymbol& s : zhuyinSymbols()) codes.push_back(s.code);
    // Every code of this contiguous range must have an entry in the table.
    for (char16_t code = 0xF6F0; code <= 0xF719; ++code)
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << std::hex << int(code);
    for (const ZhuyinSymbol& s : zhuyinSymbols()) {
        ASSERT_FALSE(s.standard.isEmpty()) << std::hex << int(s.code);
        // U+E000 to U+F8FF is the Basic Multilingual Plane's Private Use Area, so a standard form
        // may contain none of it.
        for (const QChar c : s.standard) EXPECT_FALSE(c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF) << std::hex << int(s.code);
        EXPECT_FALSE(s.meaning.isEmpty());
    }
    EXPECT_GE(zhuyinSymbols().size(), 60u);
}

TEST(StandardForms, FieldsByTheirKind) {
    EXPECT_EQ(standardField(u"HanSpell", "hong7"), u"hōng");
    EXPECT_EQ(standardField(u"Spell_P_Han", "ㄏㆲ├"), u"ㄏㆲ˫");
    EXPECT_EQ(standardField(u"PoemRhyme", "上平一東"), u"上平一東");
    // Both conversions apply to one string: the Zhuyin symbols are mapped first, then the Tâi-lô
    // syllable.
    EXPECT_EQ(standardForms("ㄉㄞ├ tai5.7"), u"ㄉㄞ˫ tāi");
}

}  // namespace
}  // namespace telvora
