#include "elastic_layout.h"

#include <gtest/gtest.h>

namespace telvora {
namespace {

// The lookup tab in miniature: a search box, a grid and two memos one under the other, a label right.
const std::vector<ElasticItem> kPage = {
    {QRect(16, 3, 90, 28), Stretch::None},       // search box
    {QRect(16, 69, 1089, 205), Stretch::Both},   // grid
    {QRect(16, 280, 1097, 145), Stretch::Both},  // memo
    {QRect(16, 431, 1097, 153), Stretch::Both},  // memo
    {QRect(790, 6, 300, 24), Stretch::None},     // label
};

TEST(ElasticLayout, DesignSizeAndSmallerKeepTheDesign) {
    for (QSize extra : {QSize(0, 0), QSize(-100, -40)}) {
        const auto rects = elasticRects(kPage, extra);
        for (size_t i = 0; i < kPage.size(); ++i) EXPECT_EQ(rects[i], kPage[i].design) << i;
    }
}

TEST(ElasticLayout, StretchingControlsShareTheRoomAndKeepTheirGaps) {
    const auto r = elasticRects(kPage, QSize(200, 300));
    EXPECT_EQ(r[0], kPage[0].design);  // above and left of every stretching span
    // All the height goes to the three boxes, in proportion to their heights (205:145:153).
    EXPECT_EQ(r[1].height() + r[2].height() + r[3].height(), 205 + 145 + 153 + 300);
    EXPECT_NEAR(r[1].height() - 205, 300 * 205 / 503, 1);
    EXPECT_EQ(r[2].top() - (r[1].top() + r[1].height()), 6);  // gaps stay
    EXPECT_EQ(r[3].top() + r[3].height(), 584 + 300);         // the last box takes it all
    EXPECT_EQ(r[3].left(), 16);
    EXPECT_EQ(r[3].left() + r[3].width(), 16 + 1097 + 200);
    // A fixed control keeps its size and moves along with the stretch to its left.
    EXPECT_EQ(r[4].size(), kPage[4].design.size());
    EXPECT_GT(r[4].left(), 790);
    EXPECT_LT(r[4].left(), 790 + 200);
}

TEST(ElasticLayout, ControlsBelowAndRightOfAllStretchMoveByTheWholeExtra) {
    const std::vector<ElasticItem> page = {
        {QRect(16, 39, 1049, 225), Stretch::Both},  // input box
        {QRect(910, 300, 155, 25), Stretch::None},  // button under it, at its right end
        {QRect(1100, 10, 40, 20), Stretch::None},   // beyond the right end
    };
    const auto r = elasticRects(page, QSize(100, 50));
    EXPECT_EQ(r[1].topLeft(), QPoint(910 + 100 * (910 - 16) / 1049, 350));
    EXPECT_EQ(r[2].topLeft(), QPoint(1200, 10));
    EXPECT_EQ(r[1].size(), QSize(155, 25));
}

}  // namespace
}  // namespace telvora
