// The editor's output and settings tabs: drawing the passage, draft files and image export.
#include "colour_box.h"
#include "draft_file.h"
#include "draft_grid_model.h"
#include "image_view.h"
#include "main_unit.h"
#include "page_painter.h"
#include "user_texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QFontComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace telvora {

// Builds the output tab inside TntTabSheet2: the image above a row of JPEG, scale, PDF and back
// controls, each connected to a MainUnit slot.
void MainUnit::buildOutputTab() {
    auto* layout = new QVBoxLayout(TntTabSheet2);
    Image = new ImageView;
    layout->addWidget(Image, 1);
    auto* buttons = new QHBoxLayout;
    TntBitBtn2 = new QPushButton(QStringLiteral("儲存成 JPG (*.jpg) 圖檔"));
    TntBitBtn1 = new QPushButton(QStringLiteral("返回 注音文稿編輯"));
    // For print: the picture drawn two or three times larger, or a PDF of an A4 page with vector text.
    exportScale = new QComboBox;
    exportScale->addItems({QStringLiteral("1×"), QStringLiteral("2×"), QStringLiteral("3×")});
    exportScale->setToolTip(QStringLiteral("JPG 圖檔放大倍率（列印用）"));
    exportPdfButton = new QPushButton(QStringLiteral("儲存成 PDF (*.pdf) 列印用"));
    buttons->addWidget(TntBitBtn2);
    buttons->addWidget(exportScale);
    buttons->addWidget(exportPdfButton);
    buttons->addWidget(TntBitBtn1);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(TntBitBtn2, &QPushButton::clicked, this, &MainUnit::TntBitBtn2Click);
    connect(exportPdfButton, &QPushButton::clicked, this, &MainUnit::exportPdf);
    connect(TntBitBtn1, &QPushButton::clicked, this, &MainUnit::TntBitBtn1Click);
}

// Every field starts from a default RenderSettings, so a fresh tab equals the defaults. Each row
// holds a label in column 0 and its field in column 1, then a note or a colour box in column 2 and
// a font picker in column 3.
void MainUnit::buildSettingsTab() {
    const RenderSettings defaults;
    auto* grid = new QGridLayout(TntTabSheet11);
    int row = 0;
    // row is captured by reference and moved on by every call, so the order of the calls below is
    // the order of the rows.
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
        // The colour box uses row - 1 because edit has already moved row on to the next line.
        grid->addWidget(*box, row - 1, 2);
        auto* picker = new QFontComboBox;
        picker->setEditable(false);
        picker->setToolTip(QStringLiteral("選擇已安裝的字型"));
        // No family is selected at first, so the line edit keeps the typed default name until the
        // user activates a family.
        picker->setCurrentIndex(-1);
        // textActivated is sent only when the user chooses an entry, so filling the list never
        // overwrites a typed name.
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
    grid->addWidget(BGROUND_ColorBox, row++, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("直式(unchecked橫式)"));
    CheckBox1->setChecked(defaults.vertical);
    grid->addWidget(CheckBox1, row++, 1);
    Edit6 = edit("行間字距Y調整", defaults.yAdjust);
    Edit7 = edit("行間距X調整", defaults.xAdjust);
    Edit3 = edit("漢vs注音距調整", defaults.zhuyinGap);
    Edit4 = edit("漢vs台羅距調整", defaults.tailoGap);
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
    // idClicked passes the button's id, which is its level, straight into AALevel.
    connect(group, &QButtonGroup::idClicked, this, &MainUnit::SBTextOutClick);
    levels->addStretch();
    grid->addLayout(levels, row++, 1, 1, 2);
    Button2 = new QPushButton(QStringLiteral("繪漢字佮注音"));
    connect(Button2, &QPushButton::clicked, this, &MainUnit::Button1Click);
    grid->addWidget(Button2, row++, 1);
    // The stretch row under the last row keeps the fields at the top, and column 3 takes any spare
    // width.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
}

QString MainUnit::articleFolder() const { return m_dir.path(QString::fromLatin1(kArticleFolder)); }

// Every setting is read as the widgets hold it, numbers still as text. layoutPage checks them, as
// the message for a non-integer Y adjustment shows.
RenderSettings MainUnit::renderSettings() const {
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

// This is the inverse of renderSettings. It does not touch the level buttons or AALevel, which
// loading sets on its own.
void MainUnit::showRenderSettings(const RenderSettings& s) {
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

void MainUnit::SBTextOutClick(int level) { AALevel = level; }

void MainUnit::Button1Click() {
    if (!Draw()) return;  // the message was shown; the editing stays where it was
    tntPageControl1->setCurrentIndex(0);
}

bool MainUnit::Draw() {
    // layoutPage places every row. When it fails, its error text is shown and the table, the image
    // and the kept layout all stay as they were.
    const LayoutResult layout = layoutPage(FDMemTable1.rows(), renderSettings());
    if (!layout.page) {
        m_messages.message(layout.error);
        return false;
    }
    // Every row remembers where its cell was drawn.
    for (int row = 0; row < FDMemTable1.size(); ++row) {
        // origins is indexed like the table's rows. Each record is copied, given its position and
        // put back through replace.
        DraftRecord r = FDMemTable1.at(row);
        r.rander_x = float(layout.page->origins[row].first);
        r.rander_y = float(layout.page->origins[row].second);
        FDMemTable1.replace(row, r);
    }
    // The grid model is reloaded so that the editing grid shows the new positions.
    m_draftModel->reload();
    Image->setImage(paintPage(*layout.page, AALevel));
    Image->setMode(ImageView::Mode::Fit);
    // m_drawn and m_lastLayout together let the exports tell a real drawing from the blank view.
    m_drawn = true;
    m_lastLayout = *layout.page;
    return true;
}

void MainUnit::TntBitBtn5Click() {
    // The suggestion comes from the current file name. The chosen name replaces it even when the
    // write later fails.
    const QString name = m_messages.saveFileName(suggestedDraftName(TBG_filename), dialogFolder(), QStringLiteral("tgb"));
    if (name.isEmpty()) return;
    TBG_filename = name;
    rememberFolder(name);
    Draft draft;
    draft.settings = renderSettings();
    draft.aaLevel = AALevel;
    draft.pingshuiNotation = CheckBox2->isChecked();
    draft.remark = TntDBEdit_remark->text();
    draft.table = FDMemTable1;
    QSaveFile file(name);
    // QSaveFile leaves any old file in place unless the commit succeeds. A failure of any one of
    // the three steps gives the same message.
    if (!file.open(QIODevice::WriteOnly) || file.write(writeDraft(draft)) < 0 || !file.commit()) {
        m_messages.message(texts::cannotCreateFile(name, file.errorString()));
        updateTitle();
        return;
    }
    // Only a committed write clears the unsaved mark.
    m_modified = false;
    updateTitle();
    statusLine->setText(QStringLiteral("已儲存文稿 ") + QDir::toNativeSeparators(name));
}

void MainUnit::TntBitBtn6Click() {
    // The question about unsaved work comes before the dialog, so answering no shows no dialog and
    // changes nothing.
    if (!mayDiscardDraft()) return;
    const QString name = m_messages.openFileName(dialogFolder(), QStringLiteral("tgb"));
    if (name.isEmpty()) return;  // cancelled: nothing changes
    // The name and folder are taken before the file is read, so an unreadable or malformed file
    // still changes TBG_filename and the title.
    TBG_filename = name;
    rememberFolder(name);
    updateTitle();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        m_messages.message(texts::cannotOpenFile(name, file.errorString()));
        return;
    }
    auto result = readDraft(file.readAll());
    if (const DraftReadError* e = std::get_if<DraftReadError>(&result)) {
        m_messages.message(e->text);
        return;
    }
    Draft& draft = std::get<Draft>(result);
    showRenderSettings(draft.settings);
    AALevel = draft.aaLevel;
    // setChecked does not emit clicked, so AALevel is set directly above and only the check mark
    // is moved to the button whose text is the level.
    for (QAbstractButton* b : levelButtons) b->setChecked(b->text() == QString::number(AALevel));
    // pingshuiNotation is optional; when the file lacks it, the check box keeps its current state.
    if (draft.pingshuiNotation) CheckBox2->setChecked(*draft.pingshuiNotation);
    TntDBEdit_remark->setText(draft.remark);
    FDMemTable1 = std::move(draft.table);
    m_draftModel->reload();
    // The history is cleared after the table is replaced, so undo cannot go back into the previous
    // draft.
    m_history.clear();  // a loaded draft starts its own history
    m_modified = false;
    updateTitle();
    statusLine->setText(QStringLiteral("已載入文稿 ") + QDir::toNativeSeparators(name));
}

void MainUnit::TntBitBtn2Click() {
    const QString name = m_messages.saveFileName(suggestedImageName(TBG_filename), dialogFolder(), QStringLiteral("jpg"));
    if (name.isEmpty()) return;
    TBG_filename = name;
    rememberFolder(name);
    updateTitle();
    Image->setMode(ImageView::Mode::Stretch);
    QImage image = Image->image();
    if (!m_drawn) {  // nothing drawn yet: a blank surface of the view's size
        image = QImage(Image->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
    } else if (const int scale = exportScale->currentIndex() + 1; scale > 1 && m_lastLayout) {
        image = paintPage(scaledLayout(*m_lastLayout, scale), AALevel);
    }
    if (const auto error = saveImage(image, name)) m_messages.message(*error);
    else statusLine->setText(QStringLiteral("已匯出圖檔 ") + QDir::toNativeSeparators(name));
}

void MainUnit::exportPdf() {
    // A PDF is refused until a drawing has both happened and left a layout.
    if (!m_drawn || !m_lastLayout) {
        m_messages.message(QStringLiteral("請先按「繪漢字佮注音」繪圖，再儲存 PDF。"));
        return;
    }
    QString suggestion = suggestedImageName(TBG_filename);
    if (suggestion.endsWith(QLatin1String(".jpg"))) suggestion = suggestion.chopped(4) + QStringLiteral(".pdf");
    const QString name = m_messages.saveFileName(suggestion, dialogFolder(), QStringLiteral("pdf"));
    if (name.isEmpty()) return;
    rememberFolder(name);
    if (const auto error = savePdf(*m_lastLayout, name)) m_messages.message(*error);
    else statusLine->setText(QStringLiteral("已匯出 PDF ") + QDir::toNativeSeparators(name));
}

// Index 1 is the editing tab.
void MainUnit::TntBitBtn1Click() { tntPageControl1->setCurrentIndex(1); }

}  // namespace telvora
