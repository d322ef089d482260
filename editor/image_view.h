// The output tab's view of the drawn image: centred and scaled to fit with its proportions kept, or
// stretched over the whole view (after an export, until the next drawing).
#pragma once

#include <QImage>
#include <QWidget>

namespace telvora {

class ImageView : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Fit, Stretch };
    explicit ImageView(QWidget* parent = nullptr);

    void setImage(QImage image);
    const QImage& image() const { return m_image; }
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // Where the image is painted in the view.
    QRect imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    Mode m_mode = Mode::Fit;
};

}  // namespace telvora
