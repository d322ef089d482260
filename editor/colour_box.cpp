/*
 * Fills a combo box with fixed named colours, each with a 14×14 swatch and its ARGB value as item
 * data. setColour selects the item whose data matches and appends a hex-named item for a colour
 * not listed; colour() reads the current item's data back.
 */
#include "colour_box.h"

#include <QPixmap>

namespace telvora {
namespace {

struct Named {
    const char* name;
    quint32 argb;
};
// The standard colours of a desktop colour box.
constexpr Named kColours[] = {
    {"Black", 0xFF000000}, {"Maroon", 0xFF800000}, {"Green", 0xFF008000},  {"Olive", 0xFF808000},
    {"Navy", 0xFF000080},  {"Purple", 0xFF800080}, {"Teal", 0xFF008080},   {"Gray", 0xFF808080},
    {"Silver", 0xFFC0C0C0}, {"Red", 0xFFFF0000},   {"Lime", 0xFF00FF00},   {"Yellow", 0xFFFFFF00},
    {"Blue", 0xFF0000FF},  {"Fuchsia", 0xFFFF00FF}, {"Aqua", 0xFF00FFFF},  {"White", 0xFFFFFFFF},
    {"Money Green", 0xFFC0DCC0}, {"Sky Blue", 0xFFA6CAF0}, {"Cream", 0xFFFFFBF0}, {"Medium Gray", 0xFFA0A0A4},
};

QIcon swatch(quint32 argb) {
    QPixmap p(14, 14);
    p.fill(QColor::fromRgba(argb));
    return QIcon(p);
}

}  // namespace

ColourBox::ColourBox(quint32 initialArgb, QWidget* parent) : QComboBox(parent) {
    for (const Named& c : kColours) addItem(swatch(c.argb), QString::fromLatin1(c.name), QVariant::fromValue(c.argb));
    setColour(initialArgb);
}

quint32 ColourBox::colour() const { return currentData().value<quint32>(); }

void ColourBox::setColour(quint32 argb) {
    // Alpha is forced to opaque, so 0x00FF0000 selects Red at 0xFFFF0000.
    argb |= 0xFF000000;
    int index = findData(QVariant::fromValue(argb));
    if (index < 0) {
        // The label uses the low 24 bits, so 0xFF123ABC appears as "#123ABC". The item stays in
        // the list, so the same colour is found next time.
        addItem(swatch(argb), QStringLiteral("#%1").arg(argb & 0xFFFFFF, 6, 16, QChar(u'0')).toUpper(),
                QVariant::fromValue(argb));
        index = count() - 1;
    }
    setCurrentIndex(index);
}

}  // namespace telvora
