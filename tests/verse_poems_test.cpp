// The verse check on well-known poems, with the readings of the built dictionary.
#include "dictionary.h"
#include "verse_check.h"

#include <gtest/gtest.h>

#include <map>

using namespace telvora;

namespace {

// Built once from the real dictionary; if opening reports an error or the query fails, the index
// is empty, so the tests fail on their expectations instead of crashing.
const VerseIndex& realIndex() {
    static const VerseIndex index = [] {
        DictionaryConnection db;
        if (db.open(ConnectionSettings::dictionaryAt(QStringLiteral(TELVORA_DICTIONARY)))) return VerseIndex({});
        auto readings = db.openQuery(QString::fromLatin1(kSqlTelvoraTable));
        return std::holds_alternative<Dataset>(readings) ? VerseIndex::fromDataset(std::get<Dataset>(readings))
                                                         : VerseIndex({});
    }();
    return index;
}

// Each case checks a character's tone class and whether it is an entering tone, as the index reads
// them from the dictionary.
TEST(VersePoems, ToneClassesOfCharactersWhoseClassIsFixed) {
    const struct {
        const char* character;
        ToneClass tone;
        bool entering;
    } cases[] = {{"東", ToneClass::Level, false}, {"白", ToneClass::Oblique, true}, {"看", ToneClass::Both, false},
                 {"思", ToneClass::Both, false},  {"更", ToneClass::Both, false},   {"月", ToneClass::Oblique, true},
                 {"海", ToneClass::Oblique, false}};
    for (const auto& c : cases) {
        // toneOf takes one character as a QString, so the UTF-8 literal is converted first.
        const CharTone t = realIndex().toneOf(QString::fromUtf8(c.character));
        EXPECT_EQ(t.tone, c.tone) << c.character;
        EXPECT_EQ(t.entering, c.entering) << c.character;
    }
}

// Each poem: its form, its rhyme, and the lines that break a rule with what they break.
TEST(VersePoems, WellKnownPoemsOfEachForm) {
    // Each poem case names the expected form finding, rhyme finding and, by line number from 1,
    // the expected faults of that line.
    const struct {
        const char* name;
        const char* poem;
        const char* form;
        const char* rhyme;
        std::map<int, const char*> faults;  // line number → findings
    } cases[] = {
        {"登鸛雀樓", "白日依山盡，黃河入海流。欲窮千里目，更上一層樓。", "體裁：五言絕句，仄起，首句不入韻",
         "押韻：下平十一尤（流、樓）", {}},
        {"楓橋夜泊", "月落烏啼霜滿天，江楓漁火對愁眠。姑蘇城外寒山寺，夜半鐘聲到客船。",
         "體裁：七言絕句，仄起，首句入韻", "押韻：下平一先（天、眠、船）", {}},
        {"春望", "國破山河在，城春草木深。感時花濺淚，恨別鳥驚心。烽火連三月，家書抵萬金。白頭搔更短，渾欲不勝簪。",
         "體裁：五言律詩，仄起，首句不入韻", "押韻：下平十二侵（深、心、金、簪）", {}},
        {"登高",
         "風急天高猿嘯哀，渚清沙白鳥飛迴。無邊落木蕭蕭下，不盡長江滾滾來。萬里悲秋常作客，百年多病獨登臺。"
         "艱難苦恨繁霜鬢，潦倒新停濁酒杯。",
         "體裁：七言律詩，仄起，首句入韻", "押韻：上平十灰（哀、迴、來、臺、杯）", {}},
        // The same quatrain with a rhyme from another group, and with 孤平 (黃 made 白).
        {"登鸛雀樓 (天)", "白日依山盡，黃河入海流。欲窮千里目，更上一層天。", "體裁：五言絕句，仄起，首句不入韻",
         "押韻：下平十一尤（流）；「天」不在此韻（出韻，屬下平一先）", {}},
        {"登鸛雀樓 (白河)", "白日依山盡，白河入海流。欲窮千里目，更上一層樓。", "體裁：五言絕句，仄起，首句不入韻",
         "押韻：下平十一尤（流、樓）", {{2, "犯孤平"}}},
    };
    for (const auto& c : cases) {
        const VerseReport r = checkVerse(QString::fromUtf8(c.poem), realIndex());
        // A poem whose form is not recognised stops the test here, since its later findings would
        // mean nothing.
        ASSERT_TRUE(r.form) << c.name;
        // findings.value() gives an empty string when a report has fewer findings, so a short
        // report fails the comparison instead of reading out of range.
        EXPECT_EQ(r.findings.value(0), QString::fromUtf8(c.form)) << c.name;
        EXPECT_EQ(r.findings.value(1), QString::fromUtf8(c.rhyme)) << c.name;
        // Lines are counted from 1; a line without an entry in faults must have no findings at
        // all.
        for (size_t i = 0; i < r.lines.size(); ++i) {
            const auto fault = c.faults.find(int(i) + 1);
            // A line's findings are joined with the full-width semicolon, the form the expected
            // text is written in.
            EXPECT_EQ(r.lines[i].findings.join(u'；'), fault == c.faults.end() ? QString() : QString::fromUtf8(fault->second))
                << c.name << " line " << i + 1;
        }
    }
}

}  // namespace
