#include "render_layout.h"

#include "user_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace telvora {
namespace {

struct Named {
    const char* name;
    quint32 argb;
};
constexpr Named kNamedColours[] = {
    {"Black", 0xFF000000},  {"DimGray", 0xFF3F3F3F}, {"Gray", 0xFF7F7F7F},   {"LightGray", 0xFFBFBFBF},
    {"White", 0xFFFFFFFF},  {"Maroon", 0xFF7F0000},  {"Green", 0xFF007F00},  {"Olive", 0xFF7F7F00},
    {"Navy", 0xFF00007F},   {"Purple", 0xFF7F007F},  {"Teal", 0xFF007F7F},   {"Red", 0xFFFF0000},
    {"Lime", 0xFF00FF00},   {"Yellow", 0xFFFFFF00},  {"Blue", 0xFF0000FF},   {"Fuchsia", 0xFFFF00FF},
    {"Aqua", 0xFF00FFFF},
};

bool isToneMark(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x02D9 || u == 0x02C7 || u == 0x02C9 || u == 0x02CA || u == 0x02CB || u == 0x2514 || u == 0x251C ||
           (u >= 0x31B4 && u <= 0x31B7) || u == 0x31B9 || u == 0x31BA || (u >= 0xF6F0 && u <= 0xF719);
}

bool isStopFinal(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x31B4 && u <= 0x31B7) || (u >= 0xF6F0 && u <= 0xF719);
}

// y of the first stack symbol and of the tone mark, by length and class of the last symbol.
struct StackOffsets {
    int y1, yt;
};
StackOffsets stackOffsets(qsizetype n, bool toneMark, bool stopFinal) {
    const int row = static_cast<int>(std::min<qsizetype>(n, 5)) - 1;
    static constexpr int plainY1[] = {28, 21, 14, 14, 12};
    static constexpr int markY1[] = {0, 28, 21, 14, 12};
    static constexpr int markYt[] = {38, 22, 34, 46, 43};
    static constexpr int stopYt[] = {41, 26, 38, 52, 46};
    if (!toneMark) return {plainY1[row], 0};
    return {markY1[row], stopFinal ? stopYt[row] : markYt[row]};
}

// A line or position number as a whole number; numbers beyond any real draft are capped before they
// are multiplied into the page size.
qint64 rowNumber(const std::optional<float>& v) {
    constexpr float kLargest = 1e9f;
    return v ? std::llround(std::clamp(*v, -kLargest, kLargest)) : 0;
}

}  // namespace

PageLayout scaledLayout(const PageLayout& page, int factor) {
    PageLayout out = page;
    out.width *= factor;
    out.height *= factor;
    for (TextItem& i : out.items) {
        i.x *= factor;
        i.y *= factor;
        i.points *= factor;
    }
    for (auto& [x, y] : out.origins) {
        x *= factor;
        y *= factor;
    }
    return out;
}

std::optional<quint32> namedColour(const QString& name) {
    for (const Named& n : kNamedColours)
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) return n.argb;
    return std::nullopt;
}

int pointsToPixels(int points) { return points * 96 / 72; }

QString trimControls(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20) ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20) --end;
    return text.mid(begin, end - begin);
}

namespace {

// Pixel extents of a text as drawn, for sizing the page: characters and Zhuyin are square, Tâi-lô is a
// run of narrow letters. Generous on purpose: they only ever make the page larger.
constexpr int kTailoLetterWidth = 10;

qint64 itemWidth(const TextItem& item) {
    const qint64 height = pointsToPixels(item.points) + 4;
    return item.kind == TextItem::Tailo ? qint64(item.text.size()) * kTailoLetterWidth + 4 : height;
}

// Saturates a 64-bit coordinate into an int; only pages far beyond the size limit get there.
int toInt(qint64 v) {
    return static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

namespace {

// The page geometry, in pixels at 96 dpi. Vertical pages have one column a line, read right to left;
// horizontal pages one row a line, read top to bottom.
namespace vertical {
constexpr qint64 kColumnWidth = 129;     // page width per line
constexpr qint64 kCellHeight = 105;      // page height per position
constexpr qint64 kPageMarginX = 50;      // added to the page width
constexpr qint64 kPageMarginY = 40;      // added to the page height
constexpr qint64 kFirstColumnInset = 15; // the first column's distance from the right edge, past its width
constexpr qint64 kTop = 20;              // the first cell's top
constexpr qint64 kColumnStep = 127;      // from one column to the next, leftwards
constexpr qint64 kCellStep = 85;         // from one cell to the next, downwards
constexpr qint64 kTailoRoom = 20;        // more room below a cell when Tâi-lô is drawn …
constexpr qint64 kTailoGapShrink = 5;    // … less 5 px per unit of the Tâi-lô gap
}  // namespace vertical

namespace horizontal {
constexpr qint64 kCellWidth = 126;       // page width per position
constexpr qint64 kLineHeight = 144;      // page height per line
constexpr qint64 kLeft = 40, kTop = 14;  // the first cell's origin
constexpr qint64 kLineStep = 112;        // from one line to the next, downwards
constexpr qint64 kCellStep = 117;        // from one cell to the next, rightwards
constexpr qint64 kTailoRoom = 25;        // more room below a line when Tâi-lô is drawn …
constexpr qint64 kTailoGapGrowth = 5;    // … and 5 px per unit of the Tâi-lô gap
// Short lines get a little more width, so that a page of one to seven characters is not cramped.
qint64 shortLinePadding(qint64 positions) {
    return (positions < 8 ? 3 * positions : 0) + (positions < 4 ? 4 * positions : 0) +
           (positions < 2 ? 3 * positions + 15 : 0);
}
}  // namespace horizontal

// Cells without a Zhuyin stack stand this much closer together.
constexpr qint64 kNoZhuyinTightening = 10;

// Inside a cell: the character, its Zhuyin stack to the right and its Tâi-lô above or below.
constexpr int kHanPoints = 46, kZhuyinPoints = 12, kTailoPoints = 13;
constexpr qint64 kZhuyinLeft = 78;         // the stack's left edge from the cell's
constexpr qint64 kToneMarkLeft = 95;       // the tone mark's, beside the stack
constexpr qint64 kZhuyinStep = 19;         // from one stacked symbol to the next
constexpr qint64 kTailoAboveHeight = 19;   // Tâi-lô above: the character starts this much lower
constexpr qint64 kTailoBelowTop = 75;      // Tâi-lô below: its top from the character's
constexpr qint64 kTailoCentre = 35;        // a short Tâi-lô is centred on this x …
constexpr qint64 kTailoHalfLetter = 5;     // … moving 5 px left per letter
constexpr qsizetype kTailoFullLetters = 8; // 8 letters start at the cell's edge, longer ones 7 px left
constexpr qint64 kTailoOverhang = 7;
// The Taiwanese Kai face draws its Zhuyin higher: its stack moves down.
const QString kTaiwanKaiFamily = QStringLiteral("台灣楷體");
constexpr qint64 kTaiwanKaiDrop = 7;
constexpr qint64 kTextBottomPadding = 4;

// The spacing settings as whole numbers.
struct Spacing {
    qint64 tailoMode = 0;   // 0 none, 1 above, 2 below
    qint64 zhuyinMode = 0;  // 0 none, 1 drawn
    qint64 tailoGap = 0, zhuyinGap = 0, yAdjust = 0, xAdjust = 0;
};

// Read in this order; the first that is not a whole number is the error.
std::variant<Spacing, QString> readSpacing(const RenderSettings& s) {
    Spacing sp;
    for (const auto& [text, target] : {std::pair{&s.tailoMode, &sp.tailoMode}, std::pair{&s.zhuyinMode, &sp.zhuyinMode},
                                       std::pair{&s.tailoGap, &sp.tailoGap}, std::pair{&s.zhuyinGap, &sp.zhuyinGap},
                                       std::pair{&s.yAdjust, &sp.yAdjust}, std::pair{&s.xAdjust, &sp.xAdjust}}) {
        bool ok = false;
        *target = text->trimmed().toInt(&ok);
        if (!ok) return texts::notAnInteger(*text);
    }
    return sp;
}

struct Point {
    qint64 x = 0, y = 0;
};

// The page size the formulas give for `lines` lines of up to `positions` characters, and where the
// first cell stands.
struct PageFormula {
    qint64 width = 0, height = 0;
    quint32 background = 0xFFFFFFFF;
    Point start;
};
PageFormula pageFormula(const RenderSettings& s, const Spacing& sp, qint64 lines, qint64 positions) {
    PageFormula f;
    if (s.vertical) {
        f.width = (sp.xAdjust + vertical::kColumnWidth) * lines + vertical::kPageMarginX;
        f.height = (sp.yAdjust + vertical::kCellHeight) * positions + vertical::kPageMarginY;
        f.background = s.background;
        f.start = {f.width - (sp.xAdjust + vertical::kColumnWidth) - vertical::kFirstColumnInset, vertical::kTop};
    } else {
        f.width = (sp.xAdjust + horizontal::kCellWidth) * positions + horizontal::shortLinePadding(positions);
        f.height = (sp.yAdjust + horizontal::kLineHeight) * lines;
        f.background = 0xFFFFFFFF;  // horizontal pages are always white
        f.start = {horizontal::kLeft, horizontal::kTop};
    }
    return f;
}

// Where the next cell stands: the start of a new line, or the next position on this one.
Point nextLineOrigin(const RenderSettings& s, const Spacing& sp, Point previous, Point lineStart) {
    const qint64 tightening = kNoZhuyinTightening * (1 - sp.zhuyinMode);
    if (s.vertical) return {previous.x - vertical::kColumnStep + tightening - sp.xAdjust, lineStart.y};
    return {lineStart.x, previous.y + horizontal::kLineStep + sp.yAdjust +
                             (sp.tailoMode > 0 ? horizontal::kTailoRoom + horizontal::kTailoGapGrowth * sp.tailoGap : 0)};
}
Point nextCellOrigin(const RenderSettings& s, const Spacing& sp, Point previous) {
    if (s.vertical)
        return {previous.x, previous.y + vertical::kCellStep + sp.yAdjust +
                                (sp.tailoMode > 0 ? vertical::kTailoRoom - vertical::kTailoGapShrink * sp.tailoGap : 0)};
    return {previous.x + horizontal::kCellStep + kNoZhuyinTightening * (1 - sp.zhuyinMode) + sp.xAdjust, previous.y};
}

struct Placed {
    TextItem::Kind kind;
    QString text;
    qint64 x, y;
    QString family;
    int points;
    quint32 color;
};

// The texts of one cell at `origin`: Tâi-lô above (mode 1), the character, its Zhuyin stack with the
// tone mark beside it, Tâi-lô below (mode 2).
void placeCell(const DraftRecord& r, Point origin, const RenderSettings& s, const Spacing& sp, std::vector<Placed>& out) {
    const QString han = trimControls(r.HanWord), zhuyin = trimControls(r.Spell_P), tailo = trimControls(r.TaiLo);
    quint32 hanColor = s.hanColor, zhuyinColor = s.zhuyinColor, tailoColor = s.tailoColor;
    if (const auto named = namedColour(trimControls(r.Color))) hanColor = zhuyinColor = tailoColor = *named;
    const qsizetype letters = tailo.size();
    const qint64 tailoLeft = letters < kTailoFullLetters    ? origin.x + kTailoCentre - kTailoHalfLetter * letters
                             : letters == kTailoFullLetters ? origin.x
                                                            : origin.x - kTailoOverhang;
    qint64 y = origin.y;
    if (sp.tailoMode == 1) {
        out.push_back({TextItem::Tailo, tailo, tailoLeft, y, s.tailoFont, kTailoPoints, tailoColor});
        y += kTailoAboveHeight + sp.tailoGap;
    }
    const Point han0{origin.x, y};
    out.push_back({TextItem::Han, han, han0.x, han0.y, s.hanFont, kHanPoints, hanColor});
    const qint64 drop = s.hanFont == kTaiwanKaiFamily ? kTaiwanKaiDrop : 0;
    if (sp.zhuyinMode == 1 && !zhuyin.isEmpty()) {
        const qsizetype n = zhuyin.size();
        const bool toneMark = isToneMark(zhuyin.back());
        const StackOffsets off = stackOffsets(n, toneMark, isStopFinal(zhuyin.back()));
        const qsizetype stack = toneMark ? n - 1 : n;
        for (qsizetype j = 0; j < stack; ++j) {
            if (zhuyin[j] == u' ') continue;  // keeps its place, draws nothing
            out.push_back({TextItem::Zhuyin, zhuyin.mid(j, 1), han0.x + kZhuyinLeft + sp.zhuyinGap,
                           han0.y + off.y1 + kZhuyinStep * j + drop, s.zhuyinFont, kZhuyinPoints, zhuyinColor});
        }
        if (toneMark)
            out.push_back({TextItem::ToneMark, zhuyin.right(1), han0.x + kToneMarkLeft + sp.zhuyinGap,
                           han0.y + off.yt + drop, s.zhuyinFont, kZhuyinPoints, zhuyinColor});
    }
    if (sp.tailoMode == 2)
        out.push_back({TextItem::Tailo, tailo, tailoLeft, y + kTailoBelowTop + sp.tailoGap, s.tailoFont, kTailoPoints,
                       tailoColor});
}

}  // namespace

LayoutResult layoutPage(const std::vector<DraftRecord>& rows, const RenderSettings& s) {
    LayoutResult result;
    // Coordinates are computed in 64 bits: the values come from draft files and may be as large as an
    // int holds.
    const auto spacing = readSpacing(s);
    if (const QString* error = std::get_if<QString>(&spacing)) {
        result.error = *error;
        return result;
    }
    const Spacing& sp = std::get<Spacing>(spacing);

    qint64 lines = 0, positions = 0;
    for (const DraftRecord& r : rows) {
        lines = std::max(lines, rowNumber(r.LineNo));
        positions = std::max(positions, rowNumber(r.No));
    }
    const PageFormula formula = pageFormula(s, sp, lines, positions);

    // Cells in row order: a row of a higher line number starts a new line.
    std::vector<Placed> placed;
    std::vector<Point> origins;
    Point cell = formula.start, lineStart = formula.start;
    float currentLine = 0;
    for (const DraftRecord& r : rows) {
        const float line = r.LineNo.value_or(0);
        if (origins.empty()) {  // the first line keeps the start (also for a line numbered 0 or less)
            lineStart = cell;
            currentLine = std::max(currentLine, line);
        } else if (line > currentLine) {
            cell = nextLineOrigin(s, sp, cell, lineStart);
            currentLine = line;
        } else {
            cell = nextCellOrigin(s, sp, cell);
        }
        origins.push_back(cell);
        placeCell(r, cell, s, sp, placed);
    }

    // The formula's size holds wherever everything fits in it. Spacings that move texts past its edges
    // (a negative X or Y adjustment, a Tâi-lô gap that outgrows the character step) enlarge the page,
    // and texts left of or above it move right or down with their cells, so nothing is ever cut off.
    qint64 shiftX = 0, shiftY = 0, right = formula.width, bottom = formula.height;
    if (!placed.empty()) {
        qint64 left = 0, top = 0;
        for (const Placed& p : placed) {
            const TextItem probe{p.kind, p.text, 0, 0, p.family, p.points, true, p.color};
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x + itemWidth(probe));
            bottom = std::max(bottom, p.y + pointsToPixels(p.points) + kTextBottomPadding);
        }
        shiftX = -left;
        shiftY = -top;
    }
    const qint64 width = right + shiftX, height = bottom + shiftY;
    if (width > kMaxPageSide || height > kMaxPageSide || width * height > kMaxPagePixels) {
        result.error = texts::pictureTooLarge(width, height, kMaxPageSide, kMaxPagePixels / 1000000);
        return result;
    }

    PageLayout page;
    page.width = toInt(std::max<qint64>(width, 0));
    page.height = toInt(std::max<qint64>(height, 0));
    page.background = formula.background;
    page.items.reserve(placed.size());
    for (Placed& p : placed)
        page.items.push_back({p.kind, std::move(p.text), toInt(p.x + shiftX), toInt(p.y + shiftY), std::move(p.family),
                              p.points, true, p.color});
    page.origins.reserve(origins.size());
    for (const Point& o : origins) page.origins.emplace_back(toInt(o.x + shiftX), toInt(o.y + shiftY));
    result.page = std::move(page);
    return result;
}

}  // namespace telvora
