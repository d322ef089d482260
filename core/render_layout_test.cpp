/*
 * Tests of layoutPage: each builds draft rows with test::draftRow and a RenderSettings, runs the
 * layout, and checks the page size, the cell origin of each row, and the position, size, font and
 * colour of the drawn items, picked out by kind with itemsOf. They cover an empty draft, one
 * vertical line, line and character steps in both layouts, where Tâi-lô goes, how Zhuyin symbols
 * stack, colours and bad numbers, and spacings that must neither cut text off nor overflow the
 * page.
 */
#include "render_layout.h"

#include "qt_printers.h"
#include "test_support.h"
#include "user_texts.h"

#include <gtest/gtest.h>

using namespace telvora;

namespace {

using test::draftRow;

// Keeps the page order of the items, so front() is the item of the first row that has that kind.
std::vector<TextItem> itemsOf(const PageLayout& page, TextItem::Kind kind) {
    std::vector<TextItem> out;
    for (const TextItem& i : page.items)
        if (i.kind == kind) out.push_back(i);
    return out;
}

}  // namespace

// With no rows only the margins remain: 50 × 40 vertically, 15 × 0 horizontally. Only the vertical
// page keeps the chosen background.
TEST(RenderLayout, EmptyDraftsGiveTheBareMargins) {
    RenderSettings s;
    s.background = 0xFF112233;
    PageLayout v = *layoutPage({}, s).page;
    EXPECT_EQ(std::pair(v.width, v.height), std::pair(50, 40));
    EXPECT_EQ(v.background, 0xFF112233u);
    s.vertical = false;
    PageLayout h = *layoutPage({}, s).page;
    EXPECT_EQ(std::pair(h.width, h.height), std::pair(15, 0));
    EXPECT_EQ(h.background, 0xFFFFFFFFu);  // the horizontal layout is always white
}

TEST(RenderLayout, ASingleVerticalLine) {
    std::vector<DraftRecord> rows;
    for (int k = 1; k <= 5; ++k) rows.push_back(draftRow(1, k, "東", "ㄉㆲ", "tong1"));
    PageLayout page = *layoutPage(rows, {}).page;
    EXPECT_EQ(std::pair(page.width, page.height), std::pair(179, 565));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(page.origins[k - 1], std::pair(35, 20 + 105 * (k - 1))) << k;
    // Tâi-lô of 5 characters: 10 pixels right of the cell, below the character.
    const TextItem tailo = itemsOf(page, TextItem::Tailo).front();
    EXPECT_EQ(std::pair(tailo.x, tailo.y), std::pair(45, 20 + 75));
    EXPECT_EQ(std::pair(tailo.points, tailo.bold), std::pair(13, true));
    const TextItem han = itemsOf(page, TextItem::Han).front();
    EXPECT_EQ(std::tuple(han.x, han.y, han.points, han.family), std::tuple(35, 20, 46, QStringLiteral("標楷體")));
}

TEST(RenderLayout, LinesAndSteps) {
    // Lines 1 and 3 without a line 2: line 3 is placed right after line 1, the image sized for three.
    const std::vector<DraftRecord> rows = {draftRow(1, 1, "一"), draftRow(1, 2, "二"), draftRow(3, 1, "三")};
    PageLayout v = *layoutPage(rows, {}).page;
    EXPECT_EQ(v.width, 129 * 3 + 50);
    EXPECT_EQ(v.origins[2], std::pair(v.origins[0].first - 127, 20));

    RenderSettings s;
    s.vertical = false;
    PageLayout h = *layoutPage(rows, s).page;
    EXPECT_EQ(std::pair(h.width, h.height), std::pair(126 * 2 + 6 + 8, 144 * 3));
    EXPECT_EQ(h.origins[0], std::pair(40, 14));
    EXPECT_EQ(h.origins[1], std::pair(40 + 117, 14));
    EXPECT_EQ(h.origins[2], std::pair(40, 14 + 112 + 25));  // Tâi-lô on: 25 + 5 × Gt more
    // Turning Zhuyin off removes its items and widens the horizontal step from 117 to 127 px.
    s.zhuyinMode = "0";
    PageLayout wide = *layoutPage(rows, s).page;
    EXPECT_EQ(wide.origins[1], std::pair(40 + 127, 14));  // m = 0: a wider step, the same image width
    EXPECT_EQ(wide.width, h.width);
    EXPECT_TRUE(itemsOf(wide, TextItem::Zhuyin).empty());

    // Vertical again with Tâi-lô off: the character step drops from 105 to 85 px and Y = 3 adds to
    // it. The line step shrinks by 10 px without Tâi-lô and by a further 2 px for X = -2.
    s.vertical = true;
    s.tailoMode = "0";
    s.yAdjust = "3";
    s.xAdjust = "-2";
    PageLayout adjusted = *layoutPage(rows, s).page;
    EXPECT_EQ(adjusted.origins[1].second, 20 + 85 + 3);
    EXPECT_EQ(adjusted.origins[2].first, adjusted.origins[0].first - 127 + 10 + 2);
    EXPECT_TRUE(itemsOf(adjusted, TextItem::Tailo).empty());
}

// With mode 1 the Tâi-lô sits at the top of the cell and the character moves down 19 px plus Gt
// (here 2). The Tâi-lô's x shift depends on its length: 2 characters +25, 5 characters +10, 8
// characters 0, 9 or 10 characters -7.
TEST(RenderLayout, TailoAboveAndItsPlacementByLength) {
    RenderSettings s;
    s.tailoMode = "1";
    s.tailoGap = "2";
    const struct {
        const char* tailo;
        int dx;
    } cases[] = {{"a1", 25}, {"tong1", 10}, {"tsiang1.7", -7}, {"tshiang7", 0}, {"khiaunn3.2", -7}};
    for (const auto& c : cases) {
        PageLayout page = *layoutPage({draftRow(1, 1, "字", {}, c.tailo)}, s).page;
        const TextItem tailo = itemsOf(page, TextItem::Tailo).front();
        EXPECT_EQ(std::pair(tailo.x, tailo.y), std::pair(35 + c.dx, 20)) << c.tailo;
        EXPECT_EQ(itemsOf(page, TextItem::Han).front().y, 20 + 19 + 2);
    }
}

// Symbol y offsets are measured from the cell top at 20. One symbol sits at 28, two at 21 and 40,
// three from 14, and four or five from 12 in steps of 19. An inner blank takes a slot, so ㄍ ㆤ
// gives 14 and 52. Tone marks and lone entering finals become ToneMark items in their own column
// 95 px right of the cell, while the stack is 78 px right.
TEST(RenderLayout, ZhuyinStackAndToneMark) {
    const QString p8(QChar(0xF6F0));
    const struct {
        QString zhuyin;
        std::vector<int> stack;  // y offsets of the drawn stack symbols
        int tone;                // y offset of the tone mark, -1 for none
    } cases[] = {
        {"ㄉㄞˊ", {21, 40}, 34},
        {"ㄉㆲ", {21, 40}, -1},
        {"ㄇ", {28}, -1},
        {"ˊ", {}, 38},
        {"ㆴ", {}, 41},
        {"ㄌㄚ" + p8, {21, 40}, 38},
        {"ㄍㆤ ", {21, 40}, -1},     // trailing blanks are trimmed before drawing
        {"ㄍ ㆤ", {14, 52}, -1},     // an inner blank keeps its place and draws nothing
        {"ㄒㄧㄣ└", {14, 33, 52}, 46},
        {"ㄍㄧㆤㆶ", {14, 33, 52}, 52},
        {"ㄑㄧㄨㄢˋ", {12, 31, 50, 69}, 43},
        {"ㄑㄧㄨㄢ", {14, 33, 52, 71}, -1},
        {"ㄑㄧㄨㄢㆭ", {12, 31, 50, 69, 88}, -1},
    };
    for (const auto& c : cases) {
        PageLayout page = *layoutPage({draftRow(1, 1, "字", c.zhuyin)}, {}).page;
        std::vector<int> ys;
        for (const TextItem& i : itemsOf(page, TextItem::Zhuyin)) {
            EXPECT_EQ(i.x, 35 + 78);
            ys.push_back(i.y - 20);
        }
        EXPECT_EQ(ys, c.stack) << c.zhuyin.toStdString();
        const auto tone = itemsOf(page, TextItem::ToneMark);
        EXPECT_EQ(tone.empty() ? -1 : tone.front().y - 20, c.tone) << c.zhuyin.toStdString();
        if (!tone.empty()) {
            EXPECT_EQ(tone.front().x, 35 + 95);
        }
    }
    // This font together with Gz = 4 moves the Zhuyin stack and the tone mark 7 px down, and the
    // tone mark 4 px right.
    RenderSettings kai;
    kai.hanFont = "台灣楷體";
    kai.zhuyinGap = "4";
    PageLayout page = *layoutPage({draftRow(1, 1, "字", "ㄉㄞˊ")}, kai).page;
    EXPECT_EQ(itemsOf(page, TextItem::Zhuyin).front().y, 20 + 21 + 7);
    EXPECT_EQ(itemsOf(page, TextItem::ToneMark).front().x, 35 + 95 + 4);
    EXPECT_EQ(itemsOf(page, TextItem::ToneMark).front().y, 20 + 34 + 7);
}

// The first row's Color " red " is matched after trimming and turns all of that row's items (all
// above y = 100) red. The second row's "Orange" leaves the settings colours: the custom Han colour
// and black for the rest.
TEST(RenderLayout, NamedColoursAndBadNumbers) {
    RenderSettings s;
    s.hanColor = 0xFF010203;
    PageLayout page = *layoutPage({draftRow(1, 1, "一", "ㄧ", "it4", " red "), draftRow(1, 2, "二", "ㄧ", "ji7", "Orange")}, s).page;
    for (const TextItem& i : page.items)
        EXPECT_EQ(i.color, i.y < 100 ? 0xFFFF0000u : (i.kind == TextItem::Han ? 0xFF010203u : 0xFF000000u));
    // A spacing that is not a whole number gives no page, only the error text naming the bad
    // value.
    s.zhuyinGap = "x";
    const LayoutResult bad = layoutPage({draftRow(1, 1, "一")}, s);
    EXPECT_FALSE(bad.page);
    EXPECT_EQ(bad.error, texts::notAnInteger("x"));
}

// Two lines of four long Tâi-lô rows are laid out under extreme modes and gaps in both
// orientations.
TEST(RenderLayout, SpacingsNeverCutTextOffThePage) {
    std::vector<DraftRecord> rows;
    for (int line = 1; line <= 2; ++line)
        for (int k = 1; k <= 4; ++k) rows.push_back(draftRow(line, k, "東", "ㄉㆲ", "tsiang1.7"));
    const struct {
        bool vertical;
        const char *tailoMode, *tailoGap, *yAdjust, *xAdjust;
    } cases[] = {
        {true, "2", "-4", "0", "0"},   {true, "2", "5", "0", "0"},    {true, "1", "-30", "0", "0"},
        {true, "2", "0", "-90", "0"},  {true, "2", "0", "0", "-140"}, {false, "2", "0", "-200", "0"},
        {false, "1", "-20", "0", "0"}, {false, "2", "0", "0", "-130"},
    };
    for (const auto& c : cases) {
        RenderSettings s;
        s.vertical = c.vertical;
        s.tailoMode = c.tailoMode;
        s.tailoGap = c.tailoGap;
        s.yAdjust = c.yAdjust;
        s.xAdjust = c.xAdjust;
        const PageLayout page = *layoutPage(rows, s).page;
        const auto where = ::testing::Message() << c.vertical << " t=" << c.tailoMode << " Gt=" << c.tailoGap
                                                << " Y=" << c.yAdjust << " X=" << c.xAdjust;
        // Every item must start at or after 0 and end inside the page. An item's height is its
        // point size in pixels, and its width is that same size, except Tâi-lô, which is taken as
        // 7 px per character.
        for (const TextItem& i : page.items) {
            const int tall = pointsToPixels(i.points);
            EXPECT_GE(i.x, 0) << where;
            EXPECT_GE(i.y, 0) << where;
            EXPECT_LE(i.y + tall, page.height) << where << " " << i.text.toStdString();
            EXPECT_LE(i.x + (i.kind == TextItem::Tailo ? 7 * int(i.text.size()) : tall), page.width) << where;
        }
    }
}

// Y adjustments near the int limits, of either sign, must fail with the size error rather than
// wrap. A row number of 3e38 must also yield no page.
TEST(RenderLayout, SpacingsFromAFileCannotOverflowThePage) {
    for (const char* huge : {"2147483000", "-2147483000"}) {
        RenderSettings s;
        s.yAdjust = huge;
        const LayoutResult r = layoutPage({draftRow(1, 1, "一"), draftRow(1, 2, "二")}, s);
        EXPECT_FALSE(r.page) << huge;
        EXPECT_TRUE(r.error.contains(u"larger than a picture can be")) << r.error.toStdString();
    }
    DraftRecord far = draftRow(1, 1, "一");
    far.No = 3e38f;
    EXPECT_FALSE(layoutPage({far}, {}).page);
}
