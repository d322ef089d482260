#include "text_conversion.h"

#include "dictionary.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace telvora;

namespace {

class TextConversion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { index = new ReadingIndex(test::testQuery(kSqlTelvoraTable)); }
    static void TearDownTestSuite() { delete index; }
    static inline ReadingIndex* index = nullptr;
};

}  // namespace

TEST_F(TextConversion, ReadingLinesByTypeMarkerAndSeparator) {
    const ConversionOptions start;  // labels and separator on, ancient and colloquial off
    const ConversionOptions bare{false, false, false, false};
    const ConversionOptions all{true, true, true, true};
    const struct {
        const char* line;
        const ConversionOptions& options;
        const char* expected;
    } cases[] = {
        {"安", start, "(文 an1)  。 "},                     // literary only, colloquial off
        {"心", start, "通 sim1  。 "},                      // common
        {"一", start, "通 khun2 kun2 (文 it4)  。 "},       // several readings of one type, in order
        {"，", start, "， 。 "},                            // not in the dictionary: passes through
        {"安", bare, "( an1) "},
        {"心", bare, " sim1 "},
        {"，", bare, "，"},
        {"文", start, "{今 bun5}  。 "},                    // ancient reading only on request
        {"文", all, "{今 bun5} [古 bun7]  。 "},
        {"安", all, "(文 an1) <白 uann1 an3>  。 "},
        {"東 八", start, "通 tong1  。 (文 pat4)  。 "},   // a space gives nothing, not even the separator
        {"   ", start, ""},
        {"\u3000", start, "\u3000 。 "},                     // a full-width space is looked up, not skipped
        {"*", start, "* 。 "},                              // an asterisk is itself, no wildcard
        {"嚜", start, "嚜 。 "},                            // a reading without type is never used
        {"\U00022F0C", start, "通 phau7 (文 pau7)  。 "},   // outside the BMP: looked up whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertLine(QString::fromUtf8(c.line), *index, c.options), QString::fromUtf8(c.expected))
            << c.line;
}

TEST_F(TextConversion, APassageGivesTwoLinesPerInputLine) {
    EXPECT_TRUE(convertPassage({}, *index, {}).isEmpty());
    EXPECT_EQ(convertPassage({"", "東"}, *index, {}), (QStringList{"", "", "東", "通 tong1  。 "}));
    int steps = 0;
    convertLine(u"東 八\U00022F0C", *index, {}, [&] { ++steps; });
    EXPECT_EQ(steps, 4);
    // The passage's progress starts each line at 0 of its characters and counts every one.
    std::vector<std::pair<int, int>> seen;
    convertPassage({"東八", "", "東"}, *index, {}, [&](ConversionProgress p) { seen.emplace_back(p.done, p.total); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}, {0, 0}, {0, 1}, {1, 1}}));
}

TEST(TextConversionExample, IsARegulatedVerseWithTheAdvice) {
    const QStringList lines = conversionExample().split(u'\n');
    ASSERT_EQ(lines.size(), 11);
    EXPECT_TRUE(lines[0].contains(u'(') && lines[0].endsWith(u')'));
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(lines[i].size(), 16) << i;
        EXPECT_EQ(lines[i][7], u'，');
        EXPECT_TRUE(lines[i][15] == u'。' || lines[i][15] == u'，');
    }
    EXPECT_EQ(lines.mid(5), (QStringList{"", "貼入文章請每行字數控制，", "盡量簡潔忌冗長。 以利轉碼對照。", "",
                                          "對轉出音韻之詳細切音與解釋，請用[查漢字]功能查該漢字。", ""}));
}
