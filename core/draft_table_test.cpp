/*
 * Tests the draft table's ordering, line import and replacement, line-number parsing, and the two
 * built-in examples, mostly by comparing compact one-line summaries of the rows.
 */
#include "draft_table.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace telvora;

namespace {

// Each row is written as "LineNo/No HanWord Spell_P TaiLo", with -1 for an unset number. Empty
// readings leave trailing blanks, as in "2/1 心  ".
QStringList summary(const DraftTable& t) {
    QStringList out;
    for (const DraftRecord& r : t.rows())
        out << QStringLiteral("%1/%2 %3 %4 %5").arg(r.LineNo.value_or(-1)).arg(r.No.value_or(-1)).arg(r.HanWord, r.Spell_P, r.TaiLo);
    return out;
}

}  // namespace

TEST(DraftTable, RowsStayOrderedByLineThenPosition) {
    DraftTable t;
    importLine(t, 2, QStringLiteral("心有"), {}, {});
    // The blank in "台 語" takes no position. The Zhuyin list's trailing comma and the blank after
    // "tai5," do not show in the summary.
    importLine(t, 1, QStringLiteral("台 語"), QStringLiteral("ㄉㄞˊ,ㆣㄧˋ,"), QStringLiteral("tai5, gi2"));
    EXPECT_EQ(summary(t), (QStringList{"1/1 台 ㄉㄞˊ tai5", "1/2 語 ㆣㄧˋ gi2", "2/1 心  ", "2/2 有  "}));

    DraftRecord moved = t.at(0);
    moved.setValue(DraftField::No, QStringLiteral("3.5"));  // edited in the grid: moves at once
    moved.setValue(DraftField::LineNo, QStringLiteral("2"));
    // The new key (2, 3.5) sorts after 2/2. Once the old row 0 is erased, that place is index 3.
    EXPECT_EQ(t.replace(0, moved), 3);
    EXPECT_EQ(summary(t), (QStringList{"1/2 語 ㆣㄧˋ gi2", "2/1 心  ", "2/2 有  ", "2/3.5 台 ㄉㄞˊ tai5"}));
}

TEST(DraftTable, ImportReplacesItsLineOnly) {
    DraftTable t;
    importLine(t, 3, QStringLiteral("一二三"), QStringLiteral("a,b,c"), QStringLiteral("x,y,z"));
    importLine(t, 4, QStringLiteral("四"), {}, {});
    importLine(t, 3, QStringLiteral("東\U00022F0C八"), QStringLiteral("a"), QStringLiteral("x,y"));
    // The Tâi-lô list decides; a shorter Zhuyin list leaves its missing entries empty; a character
    // outside the BMP takes one position.
    EXPECT_EQ(summary(t), (QStringList{"3/1 東 a x", "3/2 \U00022F0C  y", "3/3 八  ", "4/1 四  "}));
    // Removing a line with no rows deletes nothing and returns 0.
    EXPECT_EQ(t.removeLine(9), 0);
    EXPECT_EQ(t.removeLine(3), 3);
    EXPECT_EQ(t.size(), 1);
}

TEST(DraftTable, LineNumbersMustBeWhole) {
    EXPECT_EQ(parseLineNumber(QStringLiteral("3")), 3);
    EXPECT_EQ(parseLineNumber(QStringLiteral(" 12 ")), 12);
    for (const char* bad : {"", "x", "3.5", "1e2"}) EXPECT_FALSE(parseLineNumber(QString::fromUtf8(bad))) << bad;
}

TEST(DraftTable, TheExampleLineImportsAsEightRows) {
    const ExampleLine e = exampleLine();
    DraftTable t;
    // value() throws when the example's line number does not parse.
    importLine(t, parseLineNumber(e.lineNo).value(), e.han, e.zhuyin, e.tailo);
    ASSERT_EQ(t.size(), 8);
    // Index 5 is the sixth position, after 台語文注音.
    EXPECT_EQ(t.at(5).HanWord, u"一");
    EXPECT_EQ(t.at(5).Spell_P, QStringLiteral("ㄐㄧ") + QChar(0xF6F1));
    EXPECT_EQ(t.at(5).TaiLo, u"tsit8");
    EXPECT_EQ(t.at(7).Spell_P, u"ㄙㆰ");
}

TEST(DraftTable, TheExamplePassage) {
    const std::vector<DraftRecord> rows = examplePassage();
    ASSERT_EQ(rows.size(), 72u);
    const auto at = [&](int line, int no) -> const DraftRecord& { return rows[(line - 1) * 8 + no - 1]; };
    for (int n : {1, 4, 8}) EXPECT_TRUE(at(1, n).HanWord.isEmpty() && at(1, n).Spell_P.isEmpty());
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const DraftRecord& r) { return r.Color == u"Purple"; }), 5);
    const struct {
        int line, no;
        QString han, zhuyin, tailo;
    } telling[] = {
        {1, 2, "無", "ㆠㆨˊ", "bu5"},
        {5, 2, "有", "ㄧㄨ" + QString(QChar(0xF702)), "iu6"},
        {2, 7, "風", QString(QChar(0xF6C4)) + QChar(0xF6B9) + "ㄥ", "hong1"},
        {3, 1, "畫", "ㄏㄨ" + QString(QChar(0xF6E1)) + "├", "huai7"},
        {3, 5, "桂", "ㄍㆨㄝ└", "kuei7"},
        {6, 1, "隔", "ㄍㆤㆶ", "kik4"},
        {7, 5, "蠟", "ㄌㄚ" + QString(QChar(0xF6F0)), "lap8"},
        {2, 8, "，", "", ""},
        {2, 1, "昨", "ㄗ" + QString(QChar(0xF6BA)) + QChar(0xF718), "tsok8"},  // the passage's tone-8 k
        {4, 7, "翼", "ㆥ" + QString(QChar(0xF718)), "ik8"},
    };
    for (const auto& r : telling) {
        EXPECT_EQ(at(r.line, r.no).LineNo, float(r.line));
        EXPECT_EQ(at(r.line, r.no).No, float(r.no));
        EXPECT_EQ(at(r.line, r.no).HanWord, r.han);
        EXPECT_EQ(at(r.line, r.no).Spell_P, r.zhuyin) << r.line << "/" << r.no;
        EXPECT_EQ(at(r.line, r.no).TaiLo, r.tailo);
    }
    EXPECT_EQ(at(2, 7).Color, u"Purple");
    // Fields 8 to 16 stay unset: the passage has output annotations but no chosen readings.
    EXPECT_TRUE(at(2, 7).TaiLo0.isEmpty() && at(2, 7).Modified_tone.isEmpty());
    EXPECT_FALSE(at(2, 7).Hong5Se3 || at(2, 7).rander_x);
    EXPECT_EQ(QStringList({at(2, 1).HanWord, at(9, 7).HanWord}), (QStringList{"昨", "蓬"}));
}
