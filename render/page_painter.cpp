#include "page_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace telvora {

QImage paintPage(const PageLayout& page, int aaLevel) {
    const int scale = aaLevel >= 2 ? std::min(aaLevel, 4) : 1;
    QImage image(std::max(page.width, 0) * scale, std::max(page.height, 0) * scale, QImage::Format_RGB32);
    if (image.isNull()) return QImage(std::max(page.width, 0), std::max(page.height, 0), QImage::Format_RGB32);
    image.fill(QColor::fromRgba(page.background));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, aaLevel != 0);
        for (const TextItem& item : page.items) {
            if (item.text.isEmpty()) continue;
            QFont font(item.family);
            font.setPixelSize(pointsToPixels(item.points) * scale);
            font.setBold(item.bold);
            font.setHintingPreference(QFont::PreferNoHinting);
            switch (aaLevel) {
            case 0: font.setStyleStrategy(QFont::NoAntialias); break;
            case -1: font.setStyleStrategy(QFont::PreferAntialias); break;
            default: font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
            }
            painter.setFont(font);
            painter.setPen(QColor::fromRgba(item.color));
            const QFontMetrics metrics(font);
            painter.drawText(QPoint(item.x * scale, item.y * scale + metrics.ascent()), item.text);
        }
    }
    if (scale == 1) return image;
    return image.scaled(page.width, page.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool saveImage(const QImage& image, const QString& path) {
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) return image.save(path, "PNG");
    return image.save(path, "JPG", 90);
}

}  // namespace telvora
