// Paints a page layout (core: render_layout) into an image: background, then every text at its
// top-left corner in its family, size and colour, at a smoothing level from -1 to 4: -1 sub-pixel
// (RGB stripes, for LCD screens), 0 none, 1 the font engine's grey-scale smoothing, 2 to 4 drawn that
// many times larger and scaled down (supersampling). Bold text is equally heavy at every level, also in
// fonts without a bold face. Font names the machine lacks resolve through the font substitutions (fonts.h).
#pragma once

#include "render_layout.h"

#include <QImage>
#include <QString>
#include <optional>

namespace telvora {

QImage paintPage(const PageLayout& page, int aaLevel);

// Writes an image as JPEG (quality 90) or, for a name ending in ".png", as PNG. On failure, what went
// wrong: an empty picture (an empty horizontal draft is 15 × 0 pixels), or a file that cannot be made.
std::optional<QString> saveImage(const QImage& image, const QString& path);

// Writes the page as a PDF for print: one A4 page (portrait or landscape, as the page is shaped), the
// page scaled to fit inside 10 mm margins, every text as vector text in its embedded font.
std::optional<QString> savePdf(const PageLayout& page, const QString& path);

}  // namespace telvora
