#include "fanqie.h"

#include "dictionary.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace telvora;

namespace {

class Fanqie : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        base = new SpellerTable(test::testQuery(kSqlBaseWords));
        plus = new SpellerTable(test::testQuery(kSqlBaseWordsPlus));
    }
    static void TearDownTestSuite() {
        delete base;
        delete plus;
    }
    static QStringList extract(const QString& text) { return extractFanqie(text, *base, *plus); }

    static inline SpellerTable* base = nullptr;
    static inline SpellerTable* plus = nullptr;
};

}  // namespace

TEST_F(Fanqie, SpellingsInSearchOrder) {
    const struct {
        const char* text;
        QStringList expected;
    } cases[] = {
        {"讚，則旰切。", {"則(tsik4)旰(kan3)"}},
        {"縣，東八反", {"東(tong1)八(pat4)"}},                         // from BaseWordsPlus
        {"則甲切", {"則(tsik4)甲(甲)切"}},                            // lower speller in no table
        {"甲則切", {"甲(甲)則(tsik4)"}},                              // upper speller in no table
        {"甲乙反 丙丁切", {"丙(丙)丁(丁)切"}},                          // the 反 before the last 切 is never taken
        {"丙丁切 甲乙反", {"丙(丙)丁(丁)切", "甲(甲)乙(乙)反"}},
        {"則反切", {"則(tsik4)反(反)切"}},                            // an earlier marker serves as speller
        {"*旰切", {"*(*)旰(kan3)"}},                                  // an asterisk is looked up as itself
        {"切", {"切(切)切(切)切"}},                                   // position below 1 counts as 1
        {"則切", {"則(tsik4)則(tsik4)"}},
        {"沒有", {}},
        {"全\U00022F0C切", {"全(tsuan5)\U00022F0C(\U00022F0C)切"}},   // a speller outside the BMP, whole
        {"則旰\n切", {"\r(\r)\n(\n)切"}},                             // at a line start: the CR LF before it
    };
    for (const auto& c : cases) EXPECT_EQ(extract(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST_F(Fanqie, AtMostTwentyFiveSpellingsAPress) {
    QString text;
    for (int i = 0; i < 30; ++i) text += QStringLiteral("則旰切，");
    EXPECT_EQ(extract(text).size(), 25);
}

TEST_F(Fanqie, TheExampleGivesItsThreeSpellings) {
    const QString example = fanqieExample();
    EXPECT_TRUE(example.startsWith(u"範例如:讚(tsan3)"));
    EXPECT_TRUE(example.endsWith(QString(30, u' ') + QStringLiteral("<<< 請按此欄位右下 《【粹取】》 按鈕 , 執行此範例 >>>")));
    EXPECT_EQ(extract(example), (QStringList{"則(tsik4)旰(kan3)", "租(tsoo1)全(tsuan5)", "則(tsik4)縣(hian7)"}));
}
