/*
 * Checks draftHtml on a four-row draft of two lines. The first test uses the default settings:
 * vertical text, Zhuyin drawn and Tâi-lô below. It checks that the title is escaped, each line is
 * one paragraph, and each character sits in a Zhuyin ruby nested inside a Tâi-lô ruby, with
 * colours. The second test switches the direction and the annotation modes and checks that the
 * sides swap or the ruby disappears.
 */
#include "draft_html.h"

#include "qt_printers.h"
#include "test_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace telvora {
namespace {

const std::vector<DraftRecord> kRows = {test::draftRow(1, 1, "台", "ㄉㄞ├", "tai5.7"),
                                        test::draftRow(1, 2, "語", "ㆣㄨˋ", "gu2", "Red"), test::draftRow(2, 1, "<"),
                                        test::draftRow(2, 2, "文", "ㆠㄨㄣˊ", "bun5")};

TEST(DraftHtml, EveryCharacterWithItsReadingsInStandardFormsOneParagraphALine) {
    RenderSettings s;  // vertical, Zhuyin drawn, Tâi-lô below
    // The expected #0000FF shows that the leading byte of this value is left out of the CSS
    // colour.
    s.zhuyinColor = 0xFF0000FF;
    const QString html = draftHtml(kRows, s, QStringLiteral("例 & 文"));
    EXPECT_TRUE(html.contains(u"<title>例 &amp; 文</title>"));
    EXPECT_TRUE(html.contains(u"writing-mode: vertical-rl"));
    // Rows with LineNo 1 and 2 give exactly two paragraphs.
    EXPECT_EQ(html.count(u"<p>"), 2);
    EXPECT_TRUE(html.contains(u"<ruby class=\"tailo under\"><ruby class=\"zhuyin over\"><span class=\"han\" "
                              u"style=\"color:#000000\">台</span><rt style=\"color:#0000FF\">ㄉㄞ˫</rt></ruby>"
                              u"<rt style=\"color:#000000\">tāi</rt></ruby>"))
        << html.toStdString();
    // A named colour colours the character and both readings.
    EXPECT_TRUE(html.contains(u"style=\"color:#FF0000\">語</span><rt style=\"color:#FF0000\">ㆣㄨˋ</rt></ruby><rt "
                              u"style=\"color:#FF0000\">gú</rt>"))
        << html.toStdString();
    EXPECT_TRUE(html.contains(u">&lt;</span>"));  // text is escaped; no readings, no ruby
}

TEST(DraftHtml, TheSettingsDecideSidesAndDirection) {
    RenderSettings s;
    s.vertical = false;
    s.tailoMode = QStringLiteral("1");  // Tâi-lô above: the Zhuyin goes below
    QString html = draftHtml(kRows, s, {});
    EXPECT_FALSE(html.contains(u"writing-mode"));
    EXPECT_TRUE(html.contains(u"<ruby class=\"tailo over\"><ruby class=\"zhuyin under\">"));
    s.tailoMode = QStringLiteral("0");
    s.zhuyinMode = QStringLiteral("0");
    html = draftHtml(kRows, s, {});
    EXPECT_FALSE(html.contains(u"<ruby"));
    // With both annotations off, each of the four rows, including the unannotated "<", still gives
    // a han span.
    EXPECT_EQ(html.count(QRegularExpression(QStringLiteral("<span class=\"han\""))), 4);
}

}  // namespace
}  // namespace telvora
