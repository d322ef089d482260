/*
 * Stores each added widget's design rectangle and stretch in step with a guarded pointer to it,
 * then recomputes every rectangle through elasticRects on each add or change of growth. Widgets
 * already destroyed are skipped.
 */
#include "elastic_geometry.h"

namespace telvora {

void ElasticGeometry::add(QWidget* widget, Stretch stretch) {
    m_widgets.emplace_back(widget);
    m_items.push_back({widget->geometry(), stretch});
    place();
}

void ElasticGeometry::growBy(QSize extra) {
    if (extra == m_extra) return;
    m_extra = extra;
    place();
}

void ElasticGeometry::place() {
    const std::vector<QRect> rects = elasticRects(m_items, m_extra);
    for (size_t i = 0; i < rects.size(); ++i)
        if (m_widgets[i]) m_widgets[i]->setGeometry(rects[i]);
}

}  // namespace telvora
