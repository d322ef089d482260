/*
 * Builds the settings tab as one grid where each row holds a label, an editor and an optional
 * note, colour box or font picker. Every widget starts from a default-constructed RenderSettings,
 * so a fresh page shows the defaults. renderSettings and showRenderSettings copy each field
 * between the widgets and a RenderSettings value. The smoothing level is kept apart in AALevel: a
 * click on a level button stores it through SBTextOutClick, and setAALevel sets it from outside
 * and checks the matching button.
 */
#include "settings_page.h"

#include "colour_box.h"
#include "main_unit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace telvora {

SettingsPage::SettingsPage(MainUnit& window) {
    // The defaults only seed the widgets; nothing keeps them after the constructor.
    const RenderSettings defaults;
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Captures row by reference and advances it, so rows appear in call order.
    const auto edit = [&](const char* label, const QString& text, const char* note = nullptr) {
        auto* e = new QLineEdit(text);
        grid->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
        grid->addWidget(e, row, 1);
        if (note) grid->addWidget(new QLabel(QString::fromUtf8(note)), row, 2);
        ++row;
        return e;
    };
    // Each font name has a picker of the installed families beside it; picking one writes its name,
    // and a typed name (a Windows font the substitutions resolve) is kept as it is.
    const auto fontRow = [&](const char* label, const QString& family, quint32 colour, ColourBox** box) {
        QLineEdit* e = edit(label, family);
        *box = new ColourBox(colour);
        // edit has already advanced row, so row - 1 is the row it just filled: the colour box goes
        // in column 2 and the picker in column 3 of that row.
        grid->addWidget(*box, row - 1, 2);
        auto* picker = new QFontComboBox;
        picker->setEditable(false);
        picker->setToolTip(QStringLiteral("選擇已安裝的字型"));
        // No family is shown as current, so the picker never suggests a font that differs from the
        // name in the editor.
        picker->setCurrentIndex(-1);
        // textActivated fires only on a user's choice, so setting the editor's text never moves
        // the picker.
        connect(picker, &QFontComboBox::textActivated, e, &QLineEdit::setText);
        grid->addWidget(picker, row - 1, 3);
        fontPickers.push_back(picker);
        return e;
    };
    Edit0 = fontRow("漢字字型", defaults.hanFont, defaults.hanColor, &HanWord_ColorBox);
    Edit1 = fontRow("注音字型", defaults.zhuyinFont, defaults.zhuyinColor, &Spell_P_ColorBox);
    Edit2 = fontRow("台羅字型", defaults.tailoFont, defaults.tailoColor, &TaiLo_ColorBox);
    BGROUND_ColorBox = new ColourBox(defaults.background);
    grid->addWidget(new QLabel(QStringLiteral("背景色")), row, 0);
    // The colour box shares the label's row, and row++ moves the next widget below it.
    grid->addWidget(BGROUND_ColorBox, row++, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("直式(unchecked橫式)"));
    CheckBox1->setChecked(defaults.vertical);
    grid->addWidget(CheckBox1, row++, 1);
    Edit6 = edit("行間字距Y調整", defaults.yAdjust);
    Edit7 = edit("行間距X調整", defaults.xAdjust);
    Edit3 = edit("漢vs注音距調整", defaults.zhuyinGap);
    Edit4 = edit("漢vs台羅距調整", defaults.tailoGap);
    // The modes are free text: only the note in column 2 tells which digits mean what, and nothing
    // here checks them.
    Spell_P_Mode = edit("標注注音", defaults.zhuyinMode, "0:不標 1:標");
    Edit5 = edit("標注台羅", defaults.tailoMode, "0:不標 1:標上 2:標下");

    grid->addWidget(new QLabel(QStringLiteral("字平滑度 AA Level:")), row, 0);
    auto* levels = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    const struct {
        const char* name;
        int level;
    } buttons[] = {{"SBClearType", -1}, {"SBTextOut", 0}, {"SBAntialias1", 1},
                   {"SBAntialias2", 2}, {"SBAntialias3", 3}, {"SBAntialias4", 4}};
    for (const auto& b : buttons) {
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(b.name));
        button->setText(QString::number(b.level));
        button->setCheckable(true);
        button->setChecked(b.level == 2);
        group->addButton(button, b.level);
        levels->addWidget(button);
        levelButtons << button;
    }
    connect(group, &QButtonGroup::idClicked, this, &SettingsPage::SBTextOutClick);
    levels->addStretch();
    // The button row spans columns 1 and 2, and the stretch keeps the buttons packed at the left.
    grid->addLayout(levels, row++, 1, 1, 2);
    Button2 = new QPushButton(QStringLiteral("繪漢字佮注音"));
    // The draw button only calls MainUnit::Button1Click; this page holds no drawing code.
    connect(Button2, &QPushButton::clicked, &window, &MainUnit::Button1Click);
    grid->addWidget(Button2, row++, 1);
    // The empty stretch row keeps the rows packed at the top, and column 3 takes the spare width
    // for the font pickers.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
}

// Numbers are read as text, so parsing and range checks fall to whoever uses the value.
RenderSettings SettingsPage::renderSettings() const {
    RenderSettings s;
    s.hanFont = Edit0->text();
    s.zhuyinFont = Edit1->text();
    s.tailoFont = Edit2->text();
    s.hanColor = HanWord_ColorBox->colour();
    s.zhuyinColor = Spell_P_ColorBox->colour();
    s.tailoColor = TaiLo_ColorBox->colour();
    s.background = BGROUND_ColorBox->colour();
    s.vertical = CheckBox1->isChecked();
    s.yAdjust = Edit6->text();
    s.xAdjust = Edit7->text();
    s.zhuyinGap = Edit3->text();
    s.tailoGap = Edit4->text();
    s.zhuyinMode = Spell_P_Mode->text();
    s.tailoMode = Edit5->text();
    return s;
}

// The smoothing level is not touched here; setAALevel sets it.
void SettingsPage::showRenderSettings(const RenderSettings& s) {
    Edit0->setText(s.hanFont);
    Edit1->setText(s.zhuyinFont);
    Edit2->setText(s.tailoFont);
    HanWord_ColorBox->setColour(s.hanColor);
    Spell_P_ColorBox->setColour(s.zhuyinColor);
    TaiLo_ColorBox->setColour(s.tailoColor);
    BGROUND_ColorBox->setColour(s.background);
    CheckBox1->setChecked(s.vertical);
    Edit6->setText(s.yAdjust);
    Edit7->setText(s.xAdjust);
    Edit3->setText(s.zhuyinGap);
    Edit4->setText(s.tailoGap);
    Spell_P_Mode->setText(s.zhuyinMode);
    Edit5->setText(s.tailoMode);
}

// The exclusive group has already checked the clicked button, so only the level is stored.
void SettingsPage::SBTextOutClick(int level) { AALevel = level; }

void SettingsPage::setAALevel(int level) {
    AALevel = level;
    // Buttons are matched by their text, which the constructor set to the level number. Checking
    // the match makes the exclusive group uncheck the button that was checked before.
    for (QAbstractButton* b : levelButtons) b->setChecked(b->text() == QString::number(level));
}

}  // namespace telvora
