// Draws every symbol of the annotation font's inventory, large, each labelled with its code point, so
// anyone can look at the font:  font_inventory_picture TSU.ttf OUT.png
#include "font_inventory.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

// Draws the annotation inventory as a grid of 96-pixel cells, 12 per row, under a 40-pixel title
// band.
int main(int argc, char** argv) {
    // Set before the application object exists, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: font_inventory_picture TSU.ttf OUT.png\n");
        return 2;
    }
    // A negative id means the font file could not be loaded; the tool then exits with status 1.
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    if (id < 0) return 1;
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    const std::vector<char32_t>& all = telvora::annotationInventory();
    const int columns = 12, cell = 96;
    // Rounds up, e.g. 100 symbols in 12 columns need 9 rows.
    const int rows = static_cast<int>((all.size() + columns - 1) / columns);
    QImage image(columns * cell, rows * cell + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(18);
    p.setFont(title);
    p.drawText(10, 26, QStringLiteral("%1: %2 symbols").arg(family).arg(all.size()));
    QFont glyph(family);
    glyph.setPixelSize(56);
    QFont label(QStringLiteral("DejaVu Sans Mono"));
    label.setPixelSize(12);
    for (size_t i = 0; i < all.size(); ++i) {
        // For example, symbol 13 lies in column 1, row 1: x = 96, y = 40 + 96 = 136.
        const int x = static_cast<int>(i % columns) * cell, y = 40 + static_cast<int>(i / columns) * cell;
        p.setPen(QColor(220, 220, 220));
        p.drawRect(x, y, cell - 1, cell - 1);
        // Code points from 0xE000, the start of the Private Use Area, are drawn in dark red.
        p.setPen(all[i] >= 0xE000 ? QColor(140, 0, 0) : Qt::black);
        p.setFont(glyph);
        // The glyph area stops 18 pixels short of the cell bottom, leaving room for the label.
        p.drawText(QRect(x, y, cell, cell - 18), Qt::AlignCenter, QString::fromUcs4(&all[i], 1));
        p.setPen(Qt::darkGray);
        p.setFont(label);
        // Pads to at least four hex digits and upper-cases, e.g. 0xe000 gives "U+E000".
        p.drawText(QRect(x, y + cell - 20, cell, 18), Qt::AlignCenter, QStringLiteral("U+%1").arg(uint(all[i]), 4, 16, QChar(u'0')).toUpper());
    }
    p.end();
    // Exits with 0 only when the picture was saved.
    return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
