#include "page_painter.h"

#include "fonts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

PageLayout onePage(int x = 10, int y = 10) {
    PageLayout page;
    page.width = 179;
    page.height = 145;
    page.background = 0xFFFFFFFF;
    page.items.push_back({TextItem::Han, "東", x, y, "標楷體", 46, true, 0xFFFF0000});
    return page;
}

// Pixels that are not the white background.
int inked(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != 0xFFFFFFFF;
    return n;
}

}  // namespace

TEST(PagePainter, EveryLevelDrawsTheTextAtItsPlaceAndSize) {
    installFontSubstitutions();
    for (int level = -1; level <= 4; ++level) {
        const QImage image = paintPage(onePage(), level);
        ASSERT_EQ(image.size(), QSize(179, 145)) << level;
        EXPECT_GT(inked(image), 300) << level;
        // Nothing left of or above the text's corner; the red of the character somewhere.
        for (int y = 0; y < image.height(); ++y) EXPECT_EQ(image.pixel(5, y), 0xFFFFFFFFu);
        bool red = false;
        for (int y = 10; y < 80 && !red; ++y)
            for (int x = 10; x < 80 && !red; ++x) red = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 60;
        EXPECT_TRUE(red) << level;
    }
    // Level 0 draws without smoothing: only the two colours.
    const QImage hard = paintPage(onePage(), 0);
    for (int y = 0; y < hard.height(); ++y)
        for (int x = 0; x < hard.width(); ++x) ASSERT_TRUE(hard.pixel(x, y) == 0xFFFFFFFF || hard.pixel(x, y) == 0xFFFF0000);
}

TEST(PagePainter, SavesJpegAndPngAtTheImageSize) {
    QTemporaryDir tmp;
    const QImage image = paintPage(onePage(), 2);
    for (const char* name : {"page.jpg", "page.png"}) {
        const QString path = tmp.filePath(name);
        ASSERT_TRUE(saveImage(image, path));
        EXPECT_EQ(QImage(path).size(), QSize(179, 145)) << name;
    }
    EXPECT_FALSE(saveImage(image, tmp.filePath("missing/folder/page.jpg")));
}
