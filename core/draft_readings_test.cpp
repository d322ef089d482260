/*
 * Exercises the reading rules on single records. A chosen reading lands in the citation fields and
 * in an output that depends on the flag and the notation. Toggling sandhi follows the accent
 * option. A missing list row yields an empty reading.
 */
#include "draft_readings.h"

#include <gtest/gtest.h>

namespace telvora {
namespace {

DraftRecord row(const char* han, const char* flag = "") {
    DraftRecord r;
    r.HanWord = QString::fromUtf8(han);
    r.Modified_tone = QString::fromUtf8(flag);
    return r;
}

TEST(DraftReadings, AChosenReadingIsCopiedAndWrittenInTheChosenNotation) {
    // The reading has a Wu spelling with a trailing blank, no Pingshui spelling, a rhyme and
    // Hong5Se3 1.
    const DictionaryReading tang{QStringLiteral("tang1"), QStringLiteral("ㄉㄤ "), QString(), QStringLiteral("上平一東"), 1};
    const struct {
        const char* flag;
        AnnotationOptions options;
        const char16_t *tailo, *zhuyin;
    } cases[] = {
        {"", {false, true}, u"tang1", u"ㄉㄤ "},
        {"Y", {false, true}, u"tang1.7", u"ㄉㄤ├"},  // tone 1 reads as 7 in either accent
        {"", {true, true}, u"tang1", u""},           // no Pingshui spelling: empty until the refresh
    };
    for (const auto& c : cases) {
        const DraftRecord r = withReading(row("東", c.flag), tang, c.options);
        EXPECT_EQ(r.TaiLo, QString::fromUtf16(c.tailo)) << c.flag;
        EXPECT_EQ(r.Spell_P, QString::fromUtf16(c.zhuyin)) << c.flag;
        // The citation fields are copied the same way in every case, and HanWord is never touched.
        EXPECT_EQ(r.TaiLo0, u"tang1");
        EXPECT_EQ(r.Spell_P0, u"ㄉㄤ ");
        EXPECT_EQ(r.PoemRhyme2, u"上平一東");
        EXPECT_EQ(r.Hong5Se3, 1);
        EXPECT_EQ(r.HanWord, u"東");
    }
    // The refresh falls back to Wu's notation where the Pingshui one is empty.
    const DraftRecord refreshed = withOutputRefreshed(withReading(row("東"), tang, {true, true}), {true, true});
    EXPECT_EQ(refreshed.Spell_P, u"ㄉㄤ ");
}

TEST(DraftReadings, TogglingSandhiFollowsTheAccent) {
    DraftRecord tai = row("台");
    tai.TaiLo0 = QStringLiteral("tai5");
    tai.Spell_P0 = QStringLiteral("ㄉㄞˊ");
    // The Quanzhou-leaning accent turns tone 5 into 3, so tai5 becomes tai5.3.
    const DraftRecord on = withSandhiToggled(tai, {false, true});
    EXPECT_EQ(on.Modified_tone, u"Y");
    EXPECT_EQ(on.TaiLo, u"tai5.3");
    // Switching the flag off restores the citation, whichever accent is passed.
    const DraftRecord off = withSandhiToggled(on, {false, false});
    EXPECT_EQ(off.Modified_tone, u"");
    EXPECT_EQ(off.TaiLo, u"tai5");
    // Switching it on again under the Zhangzhou-leaning accent turns 5 into 7, giving ㄉㄞ├.
    EXPECT_EQ(withSandhiToggled(off, {false, false}).Spell_P, u"ㄉㄞ├");
}

TEST(DraftReadings, NoSuchRowInTheListGivesAnEmptyReading) {
    // An empty Dataset has no row 3, so the reading is empty.
    const DictionaryReading none = readingAt(Dataset(), 3);
    EXPECT_TRUE(none.HanSpell.isEmpty() && none.Spell_P.isEmpty() && none.Hong5Se3 == 0);
}

}  // namespace
}  // namespace telvora
