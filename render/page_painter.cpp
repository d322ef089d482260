#include "page_painter.h"

#include "user_texts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QFile>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPainterPathStroker>
#include <QTransform>

#include <array>

namespace telvora {

namespace {

QFont itemFont(const TextItem& item, int aaLevel, int pixelScale) {
    QFont font(item.family);
    font.setPixelSize(pointsToPixels(item.points) * pixelScale);
    font.setBold(item.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    switch (aaLevel) {
    case 0: font.setStyleStrategy(QFont::NoAntialias); break;
    default: font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    }
    return font;
}

// True when a bold text of this font is emboldened by the font engine because the family has no bold
// face of its own (標楷體's substitute, the annotation font).
bool synthesizesBold(const QFont& font) {
    if (!font.bold()) return false;
    const QString family = QFontInfo(font).family();
    for (const QString& style : QFontDatabase::styles(family))
        if (QFontDatabase::weight(family, style) >= QFont::DemiBold) return false;
    return true;
}

// Draws a text as outlines, mapped through `stretch`. Glyphs drawn enlarged or stretched come from
// their outlines, where the font engine's emboldening does not reach: a stroke of the same strength (a
// 24th of the size, as FreeType emboldens) keeps bold text as heavy at every smoothing level. The stroke
// is made before the stretch, so it stays as thick across as along.
void drawOutlined(QPainter& p, const QFont& font, const QPointF& baseline, const TextItem& item,
                  const QTransform& stretch = {}) {
    // The engine emboldens the outlines of small sizes itself and those of large ones not at all, so a
    // synthesized bold starts from the regular outline whatever the size.
    const bool synthesized = synthesizesBold(font);
    QFont outlineFont = font;
    if (synthesized) outlineFont.setBold(false);
    QPainterPath path;
    path.addText(baseline, outlineFont, item.text);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(item.color));
    p.drawPath(stretch.map(path));
    if (synthesized) {
        QPainterPathStroker stroker;
        stroker.setWidth(font.pixelSize() / 24.0);
        stroker.setJoinStyle(Qt::RoundJoin);
        p.drawPath(stretch.map(stroker.createStroke(path)));
    }
}

// Averages each `scale` × `scale` block of a premultiplied image into one pixel (a box filter: exact for
// whole-number factors, and much quicker than a general smooth scaling).
QImage shrink(const QImage& tile, int scale) {
    const int w = tile.width() / scale, h = tile.height() / scale, n = scale * scale;
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < scale; ++dy) {
                const auto* src = reinterpret_cast<const QRgb*>(tile.constScanLine(y * scale + dy)) + x * scale;
                for (int dx = 0; dx < scale; ++dx) {
                    a += qAlpha(src[dx]);
                    r += qRed(src[dx]);
                    g += qGreen(src[dx]);
                    b += qBlue(src[dx]);
                }
            }
            dst[x] = qRgba(r / n, g / n, b / n, a / n);
        }
    }
    return out;
}

// The area a text's tile covers, in page pixels relative to the text's top-left corner.
struct TileBox {
    int left, top, width, height;
};
TileBox tileBox(const QFontMetrics& metrics, const QString& text) {
    const QRect ink = metrics.boundingRect(text);
    const int left = std::min(0, ink.left()) - 2;
    const int right = std::max(ink.right(), metrics.horizontalAdvance(text)) + 2;
    return {left, -2, right - left + 1, metrics.height() + 4};
}

// Levels 2 to 4: each text drawn `scale` times larger on a transparent tile of its own, the tile
// scaled down and laid on the page. Only the texts' own areas are enlarged, not the whole page.
void drawSupersampled(QPainter& page, const TextItem& item, int aaLevel, int scale) {
    const TileBox box = tileBox(QFontMetrics(itemFont(item, aaLevel, 1)), item.text);
    const QFont font = itemFont(item, aaLevel, scale);
    QImage tile(box.width * scale, box.height * scale, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    {
        QPainter p(&tile);
        p.setRenderHint(QPainter::Antialiasing);
        drawOutlined(p, font, QPointF(-box.left * scale, (-box.top) * scale + QFontMetricsF(font).ascent()), item);
    }
    page.drawImage(QPoint(item.x + box.left, item.y + box.top), shrink(tile, scale));
}

// Level -1, sub-pixel smoothing for LCD screens with RGB stripes: the text's coverage is drawn three
// times as wide, one column per colour stripe, softened across neighbouring stripes (the 1-2-3-2-1
// filter of FreeType's LCD rendering, against colour fringes) and each stripe blended on its own.
void drawSubpixel(QImage& page, const TextItem& item) {
    const QFont font = itemFont(item, -1, 1);
    const TileBox box = tileBox(QFontMetrics(font), item.text);
    const int wide = box.width * 3;
    QImage coverage(wide, box.height, QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter p(&coverage);
        p.setRenderHint(QPainter::Antialiasing);
        TextItem black = item;
        black.color = 0xFF000000;
        drawOutlined(p, font, QPointF(-box.left, -box.top + QFontMetricsF(font).ascent()), black, QTransform::fromScale(3, 1));
    }
    static constexpr std::array<int, 5> kFilter = {1, 2, 3, 2, 1};  // sums to 9
    const QRgb colour = item.color;
    const int channels[3] = {qRed(colour), qGreen(colour), qBlue(colour)};
    for (int y = 0; y < box.height; ++y) {
        const int py = item.y + box.top + y;
        if (py < 0 || py >= page.height()) continue;
        const auto* src = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(page.scanLine(py));
        for (int x = 0; x < box.width; ++x) {
            const int px = item.x + box.left + x;
            if (px < 0 || px >= page.width()) continue;
            int out[3];
            const QRgb under = dst[px];
            const int base[3] = {qRed(under), qGreen(under), qBlue(under)};
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int k = 0; k < 5; ++k) {
                    const int sx = 3 * x + c + k - 2;
                    if (sx >= 0 && sx < wide) sum += kFilter[k] * qAlpha(src[sx]);
                }
                const int a = sum / 9;
                out[c] = (base[c] * (255 - a) + channels[c] * a + 127) / 255;
            }
            dst[px] = qRgb(out[0], out[1], out[2]);
        }
    }
}

}  // namespace

QImage paintPage(const PageLayout& page, int aaLevel) {
    QImage image(std::max(page.width, 0), std::max(page.height, 0), QImage::Format_RGB32);
    image.fill(QColor::fromRgba(page.background));
    if (aaLevel == -1) {
        for (const TextItem& item : page.items)
            if (!item.text.isEmpty()) drawSubpixel(image, item);
        return image;
    }
    const int scale = aaLevel >= 2 ? std::min(aaLevel, 4) : 1;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, aaLevel != 0);
    for (const TextItem& item : page.items) {
        if (item.text.isEmpty()) continue;
        if (scale > 1) {
            drawSupersampled(painter, item, aaLevel, scale);
            continue;
        }
        const QFont font = itemFont(item, aaLevel, 1);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(item.color));
        painter.drawText(QPoint(item.x, item.y + QFontMetrics(font).ascent()), item.text);
    }
    painter.end();
    return image;
}

std::optional<QString> savePdf(const PageLayout& page, const QString& path) {
    if (page.width <= 0 || page.height <= 0)
        return texts::emptyPicture();
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) return texts::cannotCreateFile(path);
    }
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Telvora"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setResolution(600);
    QPainter painter;
    if (!painter.begin(&writer)) return texts::cannotCreateFile(path);
    const QRect area = painter.viewport();
    const double scale = std::min(double(area.width()) / page.width, double(area.height()) / page.height);
    painter.scale(scale, scale);
    painter.fillRect(QRect(0, 0, page.width, page.height), QColor::fromRgba(page.background));
    for (const TextItem& item : page.items) {
        if (item.text.isEmpty()) continue;
        QFont font(item.family);
        font.setPixelSize(pointsToPixels(item.points));
        font.setBold(item.bold);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(item.color));
        painter.drawText(QPointF(item.x, item.y + QFontMetricsF(font).ascent()), item.text);
    }
    if (!painter.end()) return texts::cannotWrite(path);
    return std::nullopt;
}

std::optional<QString> saveImage(const QImage& image, const QString& path) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return texts::emptyPicture();
    const bool png = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    if (!(png ? image.save(path, "PNG") : image.save(path, "JPG", 90)))
        return texts::cannotCreateFile(path);
    return std::nullopt;
}

}  // namespace telvora
