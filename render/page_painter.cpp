#include "page_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace telvora {

namespace {

QFont itemFont(const TextItem& item, int aaLevel, int scale) {
    QFont font(item.family);
    font.setPixelSize(pointsToPixels(item.points) * scale);
    font.setBold(item.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    switch (aaLevel) {
    case 0: font.setStyleStrategy(QFont::NoAntialias); break;
    case -1: font.setStyleStrategy(QFont::PreferAntialias); break;
    default: font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    }
    return font;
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

// Levels 2 to 4: each text drawn `scale` times larger on a transparent tile of its own, the tile
// scaled down and laid on the page. Only the texts' own areas are enlarged, not the whole page.
void drawSupersampled(QPainter& page, const TextItem& item, int aaLevel, int scale) {
    const QFont font = itemFont(item, aaLevel, scale);
    const QFontMetrics metrics(font);
    const QRect ink = metrics.boundingRect(item.text);
    const int pad = 2 * scale;  // a whole number of page pixels, so the tile lands on the pixel grid
    const int left = std::min(0, ink.left()) - pad;
    const int width = ((std::max(ink.right(), metrics.horizontalAdvance(item.text)) - left + pad) / scale + 1) * scale;
    const int height = ((metrics.height() + 2 * pad) / scale + 1) * scale;
    const int leftPage = (left - (scale - 1)) / scale;  // floor division for negative values
    QImage tile(width, height, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    {
        QPainter p(&tile);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(QColor::fromRgba(item.color));
        p.drawText(QPoint(-leftPage * scale, pad + metrics.ascent()), item.text);
    }
    page.drawImage(QPoint(item.x + leftPage, item.y - pad / scale), shrink(tile, scale));
}

}  // namespace

QImage paintPage(const PageLayout& page, int aaLevel) {
    QImage image(std::max(page.width, 0), std::max(page.height, 0), QImage::Format_RGB32);
    image.fill(QColor::fromRgba(page.background));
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

bool saveImage(const QImage& image, const QString& path) {
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) return image.save(path, "PNG");
    return image.save(path, "JPG", 90);
}

}  // namespace telvora
