// The editor's settings tab (輸出設定): fonts (a picker of the installed families beside each name),
// colours, direction, spacing, which annotations to draw and the smoothing level, read as one
// RenderSettings value and shown from one.
#pragma once

#include "render_layout.h"

#include <QList>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace telvora {

class ColourBox;
class MainUnit;

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(MainUnit& window);

    RenderSettings renderSettings() const;
    void showRenderSettings(const RenderSettings& settings);
    void SBTextOutClick(int level);
    // The smoothing level, its button checked.
    void setAALevel(int level);

    QLineEdit *Edit0, *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Spell_P_Mode;
    ColourBox *HanWord_ColorBox, *Spell_P_ColorBox, *TaiLo_ColorBox, *BGROUND_ColorBox;
    QCheckBox* CheckBox1;
    QPushButton* Button2;
    QList<QAbstractButton*> levelButtons;  // SBClearType, SBTextOut, SBAntialias1 … 4
    std::vector<QComboBox*> fontPickers;   // beside Edit0, Edit1, Edit2: the installed families
    int AALevel = 0;
};

}  // namespace telvora
