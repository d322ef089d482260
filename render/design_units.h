// DesignUnits: the windows are laid out in pixels at a design resolution of 120 pixels per inch and
// scaled to the screen's, positions, sizes and pixel font sizes alike.
#pragma once

#include <QFont>
#include <QRect>

namespace telvora {

class DesignUnits {
public:
    static constexpr double kDesignDpi = 120.0;

    explicit DesignUnits(double scale = 1.0) : m_scale(scale) {}
    // Scale for the primary screen's logical resolution.
    static DesignUnits forScreen();

    int operator()(int designPixels) const;
    QRect rect(int left, int top, int width, int height) const;
    QSize size(int width, int height) const;
    // A font of `family` at `designPixels` pixels.
    QFont font(const QString& family, int designPixels, bool bold = false) const;

private:
    double m_scale;
};

}  // namespace telvora
