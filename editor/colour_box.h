// A drop-down of named colours (the settings tab's colour boxes), each shown with a swatch. A colour
// that no name gives (from a draft file) is added as its hexadecimal value.
#pragma once

#include <QComboBox>

namespace telvora {

class ColourBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColourBox(quint32 initialArgb, QWidget* parent = nullptr);
    quint32 colour() const;
    void setColour(quint32 argb);
};

}  // namespace telvora
