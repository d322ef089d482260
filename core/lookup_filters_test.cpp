/*
 * Checks the exact filter texts the lookup searches produce, including trimming, type choices and
 * quoting.
 */
#include "lookup_filters.h"

#include <gtest/gtest.h>

using namespace telvora;

TEST(LookupFilters, SearchesBuildTheirFilterTexts) {
    const struct {
        const char* typed;
        const char* choice;
        const char* expected;
    } spelling[] = {
        {"an", "白", "HanSpell ='an*'AND ([Ptype] like '%通%' or [Ptype] like '%白%')"},
        {"an1*", "白", "[HanSpell] like '%an1'AND ([Ptype] like '%通%' or [Ptype] like '%白%')"},
        {"an", "全", "HanSpell ='an*'"},
        {"an1*", "全", "[HanSpell] like '%an1'"},
        {"  an  ", "文", "HanSpell ='an*'AND ([Ptype] like '%通%' or [Ptype] like '%文%')"},
        {"*", "全", "[HanSpell] like '%'"},
        {"", "全", "HanSpell ='*'"},
        {"an", "白話", "HanSpell ='an*'"},
        {"o'", "全", "HanSpell ='o''*'"},
    };
    // The streamed text and choice name the failing row; "白話" shows the choice must match exactly,
    // and "o'" that an embedded quote is doubled.
    for (const auto& c : spelling)
        EXPECT_EQ(spellingFilter(QString::fromUtf8(c.typed), QString::fromUtf8(c.choice)),
                  QString::fromUtf8(c.expected))
            << c.typed << " / " << c.choice;

    EXPECT_EQ(characterFilter(QStringLiteral("東")), QStringLiteral("HanWord ='東*'"));
    // An empty text still yields a pattern, one matching every character.
    EXPECT_EQ(characterFilter(QString()), QStringLiteral("HanWord ='*'"));
    // Unlike the spelling search, the character search keeps leading spaces: nothing trims them.
    EXPECT_EQ(characterFilter(QStringLiteral(" 東")), QStringLiteral("HanWord =' 東*'"));
    EXPECT_EQ(rhymeFilter(QStringLiteral("上平一東")), QStringLiteral("PoemRhyme ='上平一東*'"));
}
