/*
 * Converts lengths laid out at 120 pixels per inch into screen pixels with one scale factor, the
 * screen's logical dots per inch over 120, and passes every rectangle, size and font size through
 * operator().
 */
#include "design_units.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace telvora {

DesignUnits DesignUnits::forScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 dots per inch is assumed, giving a scale of 0.8.
    return DesignUnits(screen ? screen->logicalDotsPerInch() / kDesignDpi : 96.0 / kDesignDpi);
}

int DesignUnits::operator()(int designPixels) const { return static_cast<int>(std::lround(designPixels * m_scale)); }

QRect DesignUnits::rect(int left, int top, int width, int height) const {
    return QRect((*this)(left), (*this)(top), (*this)(width), (*this)(height));
}

QSize DesignUnits::size(int width, int height) const { return QSize((*this)(width), (*this)(height)); }

QFont DesignUnits::font(const QString& family, int designPixels, bool bold) const {
    QFont f(family);
    f.setPixelSize(std::max(1, (*this)(designPixels)));
    f.setBold(bold);
    return f;
}

}  // namespace telvora
