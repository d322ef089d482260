/*
 * Resizes a form's control rectangles. The design rectangles of the stretching items give spans on
 * each axis. AxisMap merges those spans and shares the extra pixels along them in proportion to
 * their lengths. Every item's edges are then mapped, so fixed items shift and stretching items
 * grow.
 */
#include "elastic_layout.h"

#include <algorithm>
#include <utility>

namespace telvora {
namespace {

// One axis: the spans [begin, end) of the stretching controls, merged, map a design coordinate to
// its place when `extra` pixels are shared along those spans in proportion to their lengths.
class AxisMap {
public:
    // Negative extra counts as 0. Spans are sorted by start, empty ones are skipped, and
    // overlapping or touching ones are merged: [0,10), [5,20) and [20,30) become [0,30).
    AxisMap(std::vector<std::pair<int, int>> spans, int extra) : m_extra(std::max(0, extra)) {
        std::sort(spans.begin(), spans.end());
        for (const auto& s : spans) {
            if (s.second <= s.first) continue;
            if (!m_spans.empty() && s.first <= m_spans.back().second)
                m_spans.back().second = std::max(m_spans.back().second, s.second);
            else
                m_spans.push_back(s);
        }
        for (const auto& s : m_spans) m_total += s.second - s.first;
    }

    int operator()(int coordinate) const {
        if (m_total == 0 || m_extra == 0) return coordinate;
        long long before = 0;  // stretching length before `coordinate`
        // Each span contributes the part of itself that lies before the coordinate. Example: spans
        // [0,100) and [200,300) (total 200) with extra 50 give before = 100 + 50 = 150 at
        // coordinate 250, and 150 * 50 / 200 = 37 by truncating division, so 250 maps to 287.
        for (const auto& s : m_spans) before += std::clamp(coordinate, s.first, s.second) - s.first;
        // before * m_extra is computed in long long so the product does not overflow int.
        return coordinate + static_cast<int>(before * m_extra / m_total);
    }

private:
    std::vector<std::pair<int, int>> m_spans;
    int m_extra;
    long long m_total = 0;
};

bool stretchesX(Stretch s) { return s == Stretch::Horizontal || s == Stretch::Both; }
bool stretchesY(Stretch s) { return s == Stretch::Vertical || s == Stretch::Both; }

}  // namespace

std::vector<QRect> elasticRects(const std::vector<ElasticItem>& items, QSize extra) {
    std::vector<std::pair<int, int>> xSpans, ySpans;
    for (const ElasticItem& item : items) {
        const QRect& r = item.design;
        // left + width is the exclusive right edge; QRect::right() would be one less.
        if (stretchesX(item.stretch)) xSpans.emplace_back(r.left(), r.left() + r.width());
        if (stretchesY(item.stretch)) ySpans.emplace_back(r.top(), r.top() + r.height());
    }
    const AxisMap mapX(std::move(xSpans), extra.width());
    const AxisMap mapY(std::move(ySpans), extra.height());
    std::vector<QRect> out;
    out.reserve(items.size());
    for (const ElasticItem& item : items) {
        const QRect& r = item.design;
        // A fixed item still moves by the stretch that lies before it, and keeps its design size.
        const int left = mapX(r.left());
        const int top = mapY(r.top());
        // A stretching item's size is the distance between its mapped edges, so it gains the share
        // of extra pixels falling within it.
        const int width = stretchesX(item.stretch) ? mapX(r.left() + r.width()) - left : r.width();
        const int height = stretchesY(item.stretch) ? mapY(r.top() + r.height()) - top : r.height();
        out.emplace_back(left, top, width, height);
    }
    return out;
}

}  // namespace telvora
