// Page layout of an annotated passage: where every character, Zhuyin symbol, tone mark and Tâi-lô text
// of the draft goes on the image, in the vertical layout (lines are columns from right to left) or the
// horizontal one, and the image size. A pure computation on the rows and the settings; painting is the
// renderer's (render/page_painter). Coordinates are pixels on the image; font sizes are points, drawn at
// 96 dots per inch so an image is the same on every screen.
#pragma once

#include "draft_table.h"
#include "font_names.h"

#include <QString>
#include <optional>
#include <vector>

namespace telvora {

// The settings tab, as its controls hold them (numbers stay text until a drawing reads them).
struct RenderSettings {
    QString hanFont = family::kKai;                                 // Edit0
    QString zhuyinFont = QString::fromLatin1(kAnnotationFamily);  // Edit1
    QString tailoFont = family::kTahoma;                            // Edit2
    quint32 hanColor = 0xFF000000;                         // HanWord_ColorBox
    quint32 zhuyinColor = 0xFF000000;                      // Spell_P_ColorBox
    quint32 tailoColor = 0xFF000000;                       // TaiLo_ColorBox
    quint32 background = 0xFFFFFFFF;                       // BGROUND_ColorBox
    bool vertical = true;                                  // CheckBox1
    QString yAdjust = QStringLiteral("0");                 // Edit6, Y
    QString xAdjust = QStringLiteral("0");                 // Edit7, X
    QString zhuyinGap = QStringLiteral("0");               // Edit3, Gz
    QString tailoGap = QStringLiteral("0");                // Edit4, Gt
    QString zhuyinMode = QStringLiteral("1");              // Spell_P_Mode, m
    QString tailoMode = QStringLiteral("2");               // Edit5, t
    bool operator==(const RenderSettings&) const = default;
};

struct TextItem {
    enum Kind { Han, Zhuyin, ToneMark, Tailo };
    Kind kind;
    QString text;
    int x, y;  // top-left corner of the text
    QString family;
    int points;
    bool bold;
    quint32 color;  // ARGB
    bool operator==(const TextItem&) const = default;
};

struct PageLayout {
    int width = 0, height = 0;
    quint32 background = 0xFFFFFFFF;
    std::vector<TextItem> items;
    std::vector<std::pair<int, int>> origins;  // cell origin of each row, in row order
};

struct LayoutResult {
    std::optional<PageLayout> page;
    QString error;  // a spacing or mode that is not a whole number, or a page too large to paint
};

// The largest page the layout gives: JPEG holds at most 65,535 pixels a side, and a page is painted
// in memory at 4 bytes a pixel.
inline constexpr qint64 kMaxPageSide = 65000;
inline constexpr qint64 kMaxPagePixels = 250'000'000;

// Rows in the draft table's order. The page has the size the spacing formulas give unless texts would
// stand outside it: then it grows (and moves everything right or down) so that nothing is cut off.
LayoutResult layoutPage(const std::vector<DraftRecord>& rows, const RenderSettings& settings);

// The same page drawn `factor` times larger (an export for print: positions, sizes and fonts alike).
PageLayout scaledLayout(const PageLayout& page, int factor);

// ARGB of a named colour of the Color field (without regard to case), or nothing.
std::optional<quint32> namedColour(const QString& name);

// Point size to pixels at 96 dots per inch (46 pt -> 61 px).
int pointsToPixels(int points);

// Text with leading and trailing blanks and control characters removed (U+3000 stays).
QString trimControls(const QString& text);

}  // namespace telvora
