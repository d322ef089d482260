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

// How much ink the text left: the missing green of every pixel (the text is red on white), in pixels.
double ink(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += (255 - qGreen(image.pixel(x, y))) / 255.0;
    return sum;
}

}  // namespace

TEST(PagePainter, EveryLevelDrawsTheTextAtItsPlaceAndSize) {
    installFontSubstitutions();
    for (int level = -1; level <= 4; ++level) {
        const QImage image = paintPage(onePage(), level);
        ASSERT_EQ(image.size(), QSize(179, 145)) << level;
        EXPECT_GT(inked(image), 300) << level;
        // Bold is as heavy at every level (supersampling once lost the font engine's emboldening).
        EXPECT_NEAR(ink(image), ink(paintPage(onePage(), 1)), 0.05 * ink(paintPage(onePage(), 1))) << level;
        // Nothing left of or above the text's corner; the red of the character somewhere.
        for (int y = 0; y < image.height(); ++y) EXPECT_EQ(image.pixel(5, y), 0xFFFFFFFFu);
        bool red = false;
        for (int y = 10; y < 80 && !red; ++y)
            for (int x = 10; x < 80 && !red; ++x) red = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 60;
        EXPECT_TRUE(red) << level;
    }
    // Level -1 smooths by colour stripe: black text gets coloured edges, which grey-scale smoothing never has.
    PageLayout black = onePage();
    black.items[0].color = 0xFF000000;
    const auto colouredEdges = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                n += std::abs(qRed(p) - qBlue(p)) > 40;
            }
        return n;
    };
    EXPECT_GT(colouredEdges(paintPage(black, -1)), 50);
    EXPECT_EQ(colouredEdges(paintPage(black, 1)), 0);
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
        ASSERT_FALSE(saveImage(image, path).has_value());
        EXPECT_EQ(QImage(path).size(), QSize(179, 145)) << name;
    }
    EXPECT_TRUE(saveImage(image, tmp.filePath("missing/folder/page.jpg")).has_value());
    // An empty picture (an empty horizontal draft) is not written, and says so.
    const auto empty = saveImage(QImage(15, 0, QImage::Format_RGB32), tmp.filePath("empty.jpg"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->contains(u"empty")) << empty->toStdString();
    EXPECT_FALSE(QFile::exists(tmp.filePath("empty.jpg")));
}
