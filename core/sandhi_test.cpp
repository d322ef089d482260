/*
 * Tests of the sandhi step and of choosing a row's output annotation, each comparing whole
 * Annotation values.
 */
#include "sandhi.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace telvora;

// The Quanzhou flag changes only tone 5, which gives .3 with └. A syllable with unrecognised tone
// marks such as 0xF701 or 0xF718 comes back unchanged, and empty input stays empty.
TEST(Sandhi, EveryToneOfTheTable) {
    const QString p8(QChar(0xF6F0)), k8(QChar(0xF6F2)), as2(QChar(0xF702)), near7(QChar(0xF705));
    const struct {
        QString tailo, zhuyin;
        bool quanzhou;
        QString outTailo, outZhuyin;
    } cases[] = {
        {"tai5", "ㄉㄞˊ", true, "tai5.3", "ㄉㄞ└"},
        {"tai5", "ㄉㄞˊ", false, "tai5.7", "ㄉㄞ├"},
        {"gi2", "ㆣㄧˋ", true, "gi2.1", "ㆣㄧ "},
        {"tsu3", "ㄗㄨ└", true, "tsu3.2", "ㄗㄨˋ"},
        {"lng7", "ㄌㆭ├", true, "lng7.3", "ㄌㆭ└"},
        {"kik4", "ㄍㆤㆶ", true, "kik4.8", "ㄍㆤ" + k8},
        {"lap8", "ㄌㄚ" + p8, true, "lap8.4", "ㄌㄚㆴ"},
        {"li6", "ㄌㄧ" + as2, true, "li6.1", "ㄌㄧ "},
        {"li6", "ㄌㄧ" + near7, false, "li6.3", "ㄌㄧ└"},
        {"li6", "ㄌㄧ" + QString(QChar(0xF701)), false, "li6", "ㄌㄧ" + QString(QChar(0xF701))},
        {"tsok8", "ㄗㆦ" + QString(QChar(0xF718)), true, "tsok8", "ㄗㆦ" + QString(QChar(0xF718))},
        {"sin1", "ㄒㄧㄣ", true, "sin1.7", "ㄒㄧㄣ├"},
        {"sin1", "ㄒㄧㄣ ", false, "sin1.7", "ㄒㄧㄣ├"},
        {"tit4", "ㄉㄧㆵ", true, "tit4.8", "ㄉㄧ" + QString(QChar(0xF6F1))},
        {"peh4", "ㄅㆤㆷ", true, "peh4.2", "ㄅㆤˋ"},
        {"peh8", "ㄅㆤ" + QString(QChar(0xF6F3)), true, "peh8.3", "ㄅㆤ└"},
        {"", "", true, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applySandhi(c.tailo, c.zhuyin, c.quanzhou), (Annotation{c.outTailo, c.outZhuyin}))
            << c.tailo.toStdString() << " " << c.quanzhou;
}

// Traced: the blank mark gives .7 and, since the digit is not 1, appends ├, giving "ㆣㄧ ├". Then
// digit 2 adds .1 and replaces that ├ with a blank.
TEST(Sandhi, TestsLookAtTheCitationFormAndAllApply) {
    // A tone-2 syllable whose Zhuyin ends in a blank meets test 1 (blank mark) and test 2 (digit 2).
    EXPECT_EQ(applySandhi("gi2", "ㆣㄧ ", false), (Annotation{"gi2.7.1", "ㆣㄧ  "}));
}

// The Tâi-lô is trimmed before use. Only a flag that trims to exactly "Y" applies sandhi, so "y"
// and "YY" keep the citation form. All-empty fields with the flag stay empty.
TEST(Sandhi, RowOutputFollowsTheFlagAndTheNotation) {
    const CitationFields row{" hong1 ", "ㄏㆲ", "", "Y"};
    EXPECT_EQ(rowOutput(row, false, true), (Annotation{"hong1.7", "ㄏㆲ├"}));
    EXPECT_EQ(rowOutput(row, true, true), (Annotation{"hong1.7", "ㄏㆲ├"}));  // empty Pingshui: Wu's
    const QString han = "ㄏ" + QString(QChar(0xF6B9)) + "ㄥ";
    for (const char* flag : {"N", "", "y", "YY"})
        EXPECT_EQ(rowOutput({"hong1", "ㄏㆲ", han, flag}, true, true), (Annotation{"hong1", han})) << flag;
    EXPECT_EQ(rowOutput({"hong1", "ㄏㆲ", han, " Y "}, true, false), (Annotation{"hong1.7", han + "├"}));
    EXPECT_EQ(rowOutput({"", "", "", "Y"}, false, true), (Annotation{"", ""}));
}
