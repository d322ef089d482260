// Paints a page layout (core: render_layout) into an image: background, then every text at its
// top-left corner in its family, size and colour, at a smoothing level from -1 to 4: -1 sub-pixel,
// 0 none, 1 the font engine's grey-scale smoothing, 2 to 4 drawn that many times larger and scaled down
// (supersampling). Font names the machine lacks resolve through the font substitutions (fonts.h).
#pragma once

#include "render_layout.h"

#include <QImage>
#include <QString>

namespace telvora {

QImage paintPage(const PageLayout& page, int aaLevel);

// Writes an image as JPEG (quality 90) or, for a name ending in ".png", as PNG. False on failure.
bool saveImage(const QImage& image, const QString& path);

}  // namespace telvora
