/*
 * Paints the held image in the widget. In fit mode the image is scaled to the largest size that
 * keeps its proportions and is centred; in stretch mode it fills the whole widget. Each setter
 * schedules a repaint.
 */
#include "image_view.h"

#include <QPainter>

namespace telvora {

ImageView::ImageView(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void ImageView::setImage(QImage image) {
    m_image = std::move(image);
    update();
}

void ImageView::setMode(Mode mode) {
    m_mode = mode;
    update();
}

QRect ImageView::imageRect() const {
    if (m_image.isNull() || m_mode == Mode::Stretch) return rect();
    QSize size = m_image.size();
    size.scale(this->size(), Qt::KeepAspectRatio);
    // For example, a 200x100 image in a 300x300 view scales to 300x150 and is placed at (0,75).
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void ImageView::paintEvent(QPaintEvent*) {
    if (m_image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), m_image);
}

}  // namespace telvora
