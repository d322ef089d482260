#include "render_layout.h"

#include "user_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

LayoutResult layoutPage(const std::vector<DraftRecord>& rows, const RenderSettings& s) {
    LayoutResult result;
    // Read in this order; the first that is not a whole number stops the drawing. Coordinates are
    // computed in 64 bits: the values come from draft files and may be as large as an int holds.
    qint64 t = 0, m = 0, Gt = 0, Gz = 0, Y = 0, X = 0;
    for (const auto& [text, target] : {std::pair{&s.tailoMode, &t}, std::pair{&s.zhuyinMode, &m},
                                       std::pair{&s.tailoGap, &Gt}, std::pair{&s.zhuyinGap, &Gz},
                                       std::pair{&s.yAdjust, &Y}, std::pair{&s.xAdjust, &X}}) {
        bool ok = false;
        *target = text->trimmed().toInt(&ok);
        if (!ok) {
            result.error = texts::notAnInteger(*text);
            return result;
        }
    }

    qint64 L = 0, N = 0;
    for (const DraftRecord& r : rows) {
        L = std::max(L, rowNumber(r.LineNo));
        N = std::max(N, rowNumber(r.No));
    }
    qint64 width, height, Px, Py;
    quint32 background;
    if (s.vertical) {
        width = (X + 129) * L + 50;
        height = (Y + 105) * N + 40;
        background = s.background;
        Px = width - (X + 129) - 15;
        Py = 20;
    } else {
        width = (X + 126) * N + (N < 8 ? 3 * N : 0) + (N < 4 ? 4 * N : 0) + (N < 2 ? 3 * N + 15 : 0);
        height = (Y + 144) * L;
        background = 0xFFFFFFFF;
        Px = 40;
        Py = 14;
    }
    qint64 keepX = Px, keepY = Py, lineTopX = Px, lineTopY = Py;
    float current = 0;
    bool first = true;

    struct Placed {
        TextItem::Kind kind;
        QString text;
        qint64 x, y;
        QString family;
        int points;
        quint32 color;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<qint64, qint64>> origins;
    for (const DraftRecord& r : rows) {
        const float line = r.LineNo.value_or(0);
        if (first || line > current) {
            if (first) {  // the first line keeps the start origin (also for a line numbered 0 or less)
                lineTopX = Px;
                lineTopY = Py;
            } else if (s.vertical) {
                Px = keepX - 127 + 10 * (1 - m) - X;
                Py = lineTopY;
            } else {
                Px = lineTopX;
                Py = keepY + 112 + Y + (t > 0 ? 25 + 5 * Gt : 0);
            }
            current = std::max(current, line);
            first = false;
        } else if (s.vertical) {
            Px = keepX;
            Py = keepY + 85 + Y + (t > 0 ? 20 - 5 * Gt : 0);
        } else {
            Px = keepX + 117 + 10 * (1 - m) + X;
            Py = keepY;
        }
        keepX = Px;
        keepY = Py;
        origins.emplace_back(keepX, keepY);

        // One cell.
        const QString han = trimControls(r.HanWord), zhuyin = trimControls(r.Spell_P), tailo = trimControls(r.TaiLo);
        quint32 hanColor = s.hanColor, zhuyinColor = s.zhuyinColor, tailoColor = s.tailoColor;
        if (const auto named = namedColour(trimControls(r.Color))) hanColor = zhuyinColor = tailoColor = *named;
        const qsizetype nT = tailo.size();
        const qint64 tailoLeft = nT < 8 ? Px + 35 - 5 * nT : nT == 8 ? Px : Px - 7;
        if (t == 1) {
            placed.push_back({TextItem::Tailo, tailo, tailoLeft, Py, s.tailoFont, 13, tailoColor});
            Py += 19 + Gt;
        }
        const qint64 gx = Px, gy = Py;
        placed.push_back({TextItem::Han, han, gx, gy, s.hanFont, 46, hanColor});
        const int a = s.hanFont == u"台灣楷體" ? 7 : 0;
        if (m == 1 && !zhuyin.isEmpty()) {
            const qsizetype n = zhuyin.size();
            const bool toneMark = isToneMark(zhuyin.back());
            const StackOffsets off = stackOffsets(n, toneMark, isStopFinal(zhuyin.back()));
            const qsizetype stack = toneMark ? n - 1 : n;
            for (qsizetype j = 0; j < stack; ++j) {
                if (zhuyin[j] == u' ') continue;  // keeps its place, draws nothing
                placed.push_back({TextItem::Zhuyin, zhuyin.mid(j, 1), gx + 78 + Gz, gy + off.y1 + 19 * j + a,
                                  s.zhuyinFont, 12, zhuyinColor});
            }
            if (toneMark)
                placed.push_back({TextItem::ToneMark, zhuyin.right(1), gx + 95 + Gz, gy + off.yt + a, s.zhuyinFont,
                                  12, zhuyinColor});
        }
        if (t == 2) {
            Py += 75 + Gt;
            placed.push_back({TextItem::Tailo, tailo, tailoLeft, Py, s.tailoFont, 13, tailoColor});
        }
    }

    // The formula's size holds wherever everything fits in it. Spacings that move texts past its edges
    // (a negative X or Y adjustment, a Tâi-lô gap that outgrows the character step) enlarge the page,
    // and texts left of or above it move right or down with their cells, so nothing is ever cut off.
    qint64 shiftX = 0, shiftY = 0, right = width, bottom = height;
    if (!placed.empty()) {
        qint64 left = 0, top = 0;
        for (const Placed& p : placed) {
            const TextItem probe{p.kind, p.text, 0, 0, p.family, p.points, true, p.color};
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x + itemWidth(probe));
            bottom = std::max(bottom, p.y + pointsToPixels(p.points) + 4);
        }
        shiftX = -left;
        shiftY = -top;
    }
    width = right + shiftX;
    height = bottom + shiftY;
    if (width > kMaxPageSide || height > kMaxPageSide || width * height > kMaxPagePixels) {
        result.error = texts::pictureTooLarge(width, height, kMaxPageSide, kMaxPagePixels / 1000000);
        return result;
    }

    PageLayout page;
    page.width = toInt(std::max<qint64>(width, 0));
    page.height = toInt(std::max<qint64>(height, 0));
    page.background = background;
    page.items.reserve(placed.size());
    for (Placed& p : placed)
        page.items.push_back({p.kind, std::move(p.text), toInt(p.x + shiftX), toInt(p.y + shiftY), std::move(p.family),
                              p.points, true, p.color});
    page.origins.reserve(origins.size());
    for (const auto& [x, y] : origins) page.origins.emplace_back(toInt(x + shiftX), toInt(y + shiftY));
    result.page = std::move(page);
    return result;
}

}  // namespace telvora
