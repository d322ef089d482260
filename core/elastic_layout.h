// Where the controls of a window page go when the window is larger than its design size, the way
// anchored controls behave in a designed form: the room beyond the design size goes to the controls
// that stretch (grids, memos, output boxes), shared in proportion to their design extents, and every
// other control keeps its size and moves with the stretching controls above or left of it.
// Pure geometry: it does not touch widgets and never makes anything smaller than designed.
#pragma once

#include <QRect>
#include <QSize>

#include <vector>

namespace telvora {

enum class Stretch { None, Horizontal, Vertical, Both };

struct ElasticItem {
    QRect design;
    Stretch stretch = Stretch::None;
};

// The rectangles of `items`, in their order, for a page `extra` larger than designed
// (negative components count as zero).
std::vector<QRect> elasticRects(const std::vector<ElasticItem>& items, QSize extra);

}  // namespace telvora
