#include "verse_check.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace telvora {
namespace {

// Characters named after what they are: 平 and 仄 of one class, 韻 level in 下平十一尤, 鄰 level in the
// neighbouring 下平十二侵, 兩 both level and oblique, 入 an entering tone, 白 only a colloquial rhyme.
const VerseIndex& index() {
    static const VerseIndex i({{"平", "文", "上平一東"}, {"仄", "通", "上聲一董"}, {"韻", "文", "下平十一尤"},
                               {"鄰", "文", "下平十二侵"}, {"兩", "文", "上平十四寒"}, {"兩", "文", "去聲十五翰"},
                               {"入", "今", "入聲一屋"}, {"白", "白", "入聲十一陌"}, {"無", "文", ""}});
    return i;
}

TEST(VerseCheck, ToneClassesFromTheLiteraryAndCommonReadings) {
    const struct {
        const char* character;
        ToneClass tone;
        bool entering;
    } cases[] = {{"平", ToneClass::Level, false}, {"仄", ToneClass::Oblique, false}, {"兩", ToneClass::Both, false},
                 {"入", ToneClass::Oblique, true}, {"白", ToneClass::Unknown, false},  // colloquial only
                 {"無", ToneClass::Unknown, false}, {"？", ToneClass::Unknown, false}};
    for (const auto& c : cases) {
        const CharTone t = index().toneOf(QString::fromUtf8(c.character));
        EXPECT_EQ(t.tone, c.tone) << c.character;
        EXPECT_EQ(t.entering, c.entering) << c.character;
    }
    EXPECT_EQ(index().toneOf("韻").levelRhymes, QStringList{"下平十一尤"});
}

TEST(VerseCheck, LinesSplitAtPunctuationAndBreaks) {
    EXPECT_EQ(verseLines("白日依山盡，黃河入海流。\r\n\n  欲窮千里目,更上一層樓!"),
              (QStringList{"白日依山盡", "黃河入海流", "欲窮千里目", "更上一層樓"}));
    EXPECT_EQ(verseLines("誰？是、我.\n\n"), (QStringList{"誰", "是", "我"}));
}

// The standard forms, the pattern each line must keep and the findings in plain words.
TEST(VerseCheck, FormsAndFindings) {
    const struct {
        const char* poem;
        const char* form;                // the first whole-poem finding
        std::vector<const char*> lines;  // the findings of each line ("" keeps the pattern)
        const char* rhyme;
    } cases[] = {
        {"仄仄平平仄，平平仄仄韻。平平平仄仄，仄仄仄平韻。", "體裁：五言絕句，仄起，首句不入韻", {"", "", "", ""},
         "押韻：下平十一尤（韻、韻）"},
        {"平平仄仄韻，仄仄仄平韻。仄仄平平仄，平平仄仄韻。", "體裁：五言絕句，平起，首句入韻", {"", "", "", ""},
         "押韻：下平十一尤（韻、韻、韻）"},
        {"平平仄仄仄平韻，仄仄平平仄仄韻。仄仄平平平仄仄，平平仄仄仄平韻。", "體裁：七言絕句，平起，首句入韻",
         {"", "", "", ""}, "押韻：下平十一尤（韻、韻、韻）"},
        {"仄仄平平仄，平平仄仄韻。平平平仄仄，仄仄仄平韻。仄仄平平仄，平平仄仄韻。平平平仄仄，仄仄仄平韻。",
         "體裁：五言律詩，仄起，首句不入韻", {"", "", "", "", "", "", "", ""}, "押韻：下平十一尤（韻、韻、韻、韻）"},
        // 孤平: the first character of 平平仄仄平 made oblique.
        {"仄仄平平仄，仄平仄仄韻。平平平仄仄，仄仄仄平韻。", "體裁：五言絕句，仄起，首句不入韻",
         {"", "犯孤平", "", ""}, "押韻：下平十一尤（韻、韻）"},
        // 三平尾, and a character of both classes never breaks the pattern.
        {"仄兩平平仄，平平仄仄韻。平平平仄仄，仄仄平平韻。", "體裁：五言絕句，仄起，首句不入韻",
         {"", "", "", "三平尾"}, "押韻：下平十一尤（韻、韻）"},
        // The second line does not oppose the first: its second character breaks the pattern too.
        {"仄仄平平仄，仄仄仄平韻。平平平仄仄，仄仄仄平韻。", "體裁：五言絕句，仄起，首句不入韻",
         {"", "第2字「仄」應平，今為仄；第4字「平」應仄，今為平；與上句失對（第2字皆為仄）",
          "與上聯失粘（第2字一平一仄）", ""},
         "押韻：下平十一尤（韻、韻）"},
        // A rhyme outside the rhyme group, an oblique line end where a rhyme belongs.
        {"仄仄平平仄，平平仄仄韻。平平平仄仄，仄仄仄平鄰。", "體裁：五言絕句，仄起，首句不入韻", {"", "", "", ""},
         "押韻：下平十一尤（韻）；「鄰」不在此韻（出韻，屬下平十二侵）"},
        {"仄仄平平仄，平平仄仄韻。平平仄仄仄，仄仄仄平仄。", "體裁：五言絕句，仄起，首句不入韻",
         {"", "", "三仄尾", "第5字「仄」應平，今為仄"}, "押韻：下平十一尤（韻）；「仄」是仄聲，不能押平聲韻"},
    };
    for (const auto& c : cases) {
        const VerseReport r = checkVerse(QString::fromUtf8(c.poem), index());
        ASSERT_TRUE(r.form) << c.poem;
        ASSERT_EQ(r.findings.size(), 2) << c.poem;
        EXPECT_EQ(r.findings[0], QString::fromUtf8(c.form)) << c.poem;
        EXPECT_EQ(r.findings[1], QString::fromUtf8(c.rhyme)) << c.poem;
        ASSERT_EQ(r.lines.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(r.lines[i].findings.join(QStringLiteral("；")), QString::fromUtf8(c.lines[i])) << c.poem << " line " << i + 1;
    }
}

TEST(VerseCheck, ATitleLineAndAPoemOfNoStandardForm) {
    const VerseReport titled = checkVerse("題目(某人)\n仄仄平平仄，平平仄仄韻。平平平仄仄，仄仄仄平韻。", index());
    EXPECT_EQ(titled.title, u"題目(某人)");
    EXPECT_TRUE(titled.form);
    const VerseReport free = checkVerse("平平仄，仄仄平。平平平仄仄。", index());
    EXPECT_FALSE(free.form);
    EXPECT_EQ(free.lines.size(), 3u);
    EXPECT_TRUE(free.findings.front().contains(u"只標出平仄"));
}

TEST(VerseCheck, TheReportShowsEachLineWithItsSymbolsAndEnteringMarks) {
    const QString text = verseReportText(checkVerse("入仄兩無仄，平平仄仄韻。平平平仄仄，仄仄仄平韻。", index()));
    EXPECT_TRUE(text.startsWith(u"平仄：○平 ●仄 ◐平仄兩讀 ？查無；入：入聲字\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"\n入仄兩無仄\n●●◐？●\n入\n格律：●●○○●\n合律\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"\n平平仄仄韻\n○○●●○\n格律：○○●●○\n合律\n")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"押韻：下平十一尤（韻、韻）\n")) << text.toStdString();
}

}  // namespace
}  // namespace telvora
