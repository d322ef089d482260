// ElasticGeometry: makes a window page's stretching controls (grids, memos, output boxes) take the
// room the window gives beyond its design size (elasticRects); at the design size every control stays
// where it was designed. A child object of the page; the main window tells every page how much
// larger than designed it is.
#pragma once

#include "elastic_layout.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace telvora {

class ElasticGeometry : public QObject {
    Q_OBJECT
public:
    explicit ElasticGeometry(QWidget* page) : QObject(page) {}

    // `widget`'s present geometry is its design geometry; placed at once for the present growth.
    void add(QWidget* widget, Stretch stretch);
    void growBy(QSize extra);

private:
    void place();

    std::vector<QPointer<QWidget>> m_widgets;
    std::vector<ElasticItem> m_items;
    QSize m_extra;
};

}  // namespace telvora
