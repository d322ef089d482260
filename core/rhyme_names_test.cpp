/*
 * Checks the rhyme list: 106 names, samples at each class boundary and at two-digit numbers, and
 * the size of each tone class.
 */
#include "rhyme_names.h"

#include <gtest/gtest.h>

using telvora::pingshuiRhymeNames;

TEST(RhymeNames, HundredAndSixInStandardOrder) {
    const QStringList& names = pingshuiRhymeNames();
    ASSERT_EQ(names.size(), 106);
    const struct {
        int index;
        const char* name;
    } cases[] = {{0, "上平一東"},  {10, "上平十一真"},  {14, "上平十五删"},  {15, "下平一先"},
                 {29, "下平十五咸"}, {30, "上聲一董"},  {50, "上聲二十一馬"}, {58, "上聲二十九豏"},
                 {59, "去聲一送"},  {88, "去聲三十陷"}, {89, "入聲一屋"},    {105, "入聲十七洽"}};
    for (const auto& c : cases) EXPECT_EQ(names[c.index], QString::fromUtf8(c.name)) << c.index;
    // Checks the code point itself, so a look-alike character in the table would fail here.
    EXPECT_EQ(names[14].back().unicode(), 0x5220);
}

// Each name begins with exactly one of the five distinct class prefixes, so each is counted once.
TEST(RhymeNames, EachClassHasItsCount) {
    int counts[5] = {};
    const char* classes[] = {"上平", "下平", "上聲", "去聲", "入聲"};
    for (const QString& n : pingshuiRhymeNames())
        for (int c = 0; c < 5; ++c)
            if (n.startsWith(QString::fromUtf8(classes[c]))) ++counts[c];
    EXPECT_EQ(counts[0], 15);
    EXPECT_EQ(counts[1], 15);
    EXPECT_EQ(counts[2], 29);
    EXPECT_EQ(counts[3], 30);
    EXPECT_EQ(counts[4], 17);
}
