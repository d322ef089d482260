#include "main_unit.h"

#include "draft_file.h"
#include "draft_grid_model.h"
#include "editing_page.h"
#include "fonts.h"
#include "handshake.h"
#include "keyboard_page.h"
#include "output_page.h"
#include "page_painter.h"
#include "platform.h"
#include "settings_page.h"
#include "user_texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace telvora {
namespace {

constexpr int kEditingTab = 1, kOutputTab = 0;

}  // namespace

MainUnit::MainUnit(InstallDir dir, EditorMessages& messages, QWidget* parent)
    : QWidget(parent), m_dir(std::move(dir)), m_messages(messages), m_units(DesignUnits::forScreen()) {
    setWindowTitle(QStringLiteral("Telvora注音-編稿"));
    resize(m_units.size(1209, 679));
    setMinimumWidth(m_units(315));
    tntPageControl1 = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tntPageControl1);

    // The dictionary connection and the reading-list query are opened as the window is built.
    m_dictionaryError = openQueries(FDConnection1, readConnectionSettings(m_dir), {{kSqlTelvoraTable, &FDQueryTelvoraTable}});

    outputPage = new OutputPage(*this);
    editingPage = new EditingPage(*this);
    keyboardPage = new KeyboardPage(*this);
    settingsPage = new SettingsPage(*this);
    const std::pair<QWidget*, const char*> sheets[] = {
        {outputPage, "TntTabSheet2"}, {editingPage, "TntTabSheet1"}, {keyboardPage, "TntTabSheet3"}, {settingsPage, "TntTabSheet11"}};
    // Each tab scrolls when the window is smaller than its content, so every control stays reachable on
    // a laptop screen.
    for (const auto& [page, name] : sheets) {
        page->setObjectName(QString::fromLatin1(name));
        auto* area = new QScrollArea;
        area->setWidget(page);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        tntPageControl1->addTab(area, QString());
    }
    connect(tntPageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 2) keyboardPage->fillRhymeHints();
    });

    // Enter on a focused button presses it, as on Windows.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(true);

    // Every change of the draft can be taken back; edits in the grid count as changes too.
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, &MainUnit::undoDraft);
    connect(new QShortcut(QKeySequence::Redo, this), &QShortcut::activated, this, &MainUnit::redoDraft);
    connect(editingPage->draftModel(), &DraftGridModel::edited, this, [this](const DraftTable& before) { draftChanged(before); });
    statusLine = new QLabel;
    layout->addWidget(statusLine);
}

MainUnit::~MainUnit() = default;

bool MainUnit::FormCreate() {
    if (m_dictionaryError) {  // the dictionary could not be opened as the window was built
        m_messages.message(m_dictionaryError->text);
        return false;
    }
    // Hints in the annotation font, bold, 8 points above the standard hint font; each stays two minutes.
    QFont hint(QString::fromLatin1(kAnnotationFamily));
    hint.setPointSizeF(QToolTip::font().pointSizeF() + 8);
    hint.setBold(true);
    QToolTip::setFont(hint);
    // The output image is prepared by the rendering settings; smoothing starts at level 2.
    settingsPage->AALevel = 2;
    // Tab captions, the editing tab selected.
    QFont tabFont = tntPageControl1->font();
    tabFont.setPointSize(12);
    tntPageControl1->setFont(tabFont);
    const char* captions[] = {"注音圖檔輸出", "注音文稿編輯", "輔助輸入", "輸出設定"};
    for (int i = 0; i < 4; ++i) tntPageControl1->setTabText(i, QString::fromUtf8(captions[i]));
    keyboardPage->showCaptions();
    tntPageControl1->setCurrentIndex(kEditingTab);
    // The load button names the folder of the example drafts.
    setEditorHint(editingPage->TntBitBtn6, QStringLiteral("範例Example *.TBG files 請至 ") +
                                               platform::nativeJoin(m_dir.root(), QString::fromLatin1(kArticleFolder)) +
                                               QStringLiteral("  目錄"));
    // Only a start from the main program, which writes the hand-shake file, opens the window.
    Handshake handshake(m_dir);
    if (!handshake.exists()) {
        m_messages.message(QStringLiteral("此 [注音圖檔編輯程式] 需由[Telvora] Telvora_Start.exe -> Telvora.exe 啟動 "));
        return false;
    }
    handshake.setLauncherId(kEditorRunning);
    // An empty draft.
    FDMemTable1.clear();
    editingPage->reloadDraft();
    return true;
}

void MainUnit::FormClose() { Handshake(m_dir).setLauncherId(kLauncherRan); }

void MainUnit::closeEvent(QCloseEvent* event) {
    if (!mayDiscardDraft()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void MainUnit::Button1Click() {
    if (!Draw()) return;  // the message was shown; the editing stays where it was
    tntPageControl1->setCurrentIndex(kOutputTab);
}

bool MainUnit::Draw() {
    const LayoutResult layout = layoutPage(FDMemTable1.rows(), settingsPage->renderSettings());
    if (!layout.page) {
        m_messages.message(layout.error);
        return false;
    }
    // Every row remembers where its cell was drawn.
    for (int row = 0; row < FDMemTable1.size(); ++row) {
        DraftRecord r = FDMemTable1.at(row);
        r.rander_x = float(layout.page->origins[row].first);
        r.rander_y = float(layout.page->origins[row].second);
        FDMemTable1.replace(row, r);
    }
    editingPage->reloadDraft();
    outputPage->showDrawing(paintPage(*layout.page, settingsPage->AALevel), *layout.page);
    return true;
}

void MainUnit::showEditingTab() { tntPageControl1->setCurrentIndex(kEditingTab); }

void MainUnit::saveDraft() {
    const QString name = m_messages.saveFileName(suggestedDraftName(TBG_filename), dialogFolder(), QStringLiteral("tgb"));
    if (name.isEmpty()) return;
    TBG_filename = name;
    rememberFolder(name);
    Draft draft;
    draft.settings = settingsPage->renderSettings();
    draft.aaLevel = settingsPage->AALevel;
    draft.pingshuiNotation = editingPage->CheckBox2->isChecked();
    draft.remark = editingPage->TntDBEdit_remark->text();
    draft.table = FDMemTable1;
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(writeDraft(draft)) < 0 || !file.commit()) {
        m_messages.message(texts::cannotCreateFile(name, file.errorString()));
        updateTitle();
        return;
    }
    m_modified = false;
    updateTitle();
    showStatus(QStringLiteral("已儲存文稿 ") + QDir::toNativeSeparators(name));
}

void MainUnit::loadDraft() {
    if (!mayDiscardDraft()) return;
    const QString name = m_messages.openFileName(dialogFolder(), QStringLiteral("tgb"));
    if (name.isEmpty()) return;  // cancelled: nothing changes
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
    settingsPage->showRenderSettings(draft.settings);
    settingsPage->setAALevel(draft.aaLevel);
    if (draft.pingshuiNotation) editingPage->CheckBox2->setChecked(*draft.pingshuiNotation);
    editingPage->TntDBEdit_remark->setText(draft.remark);
    FDMemTable1 = std::move(draft.table);
    editingPage->reloadDraft();
    m_history.clear();  // a loaded draft starts its own history
    m_modified = false;
    updateTitle();
    showStatus(QStringLiteral("已載入文稿 ") + QDir::toNativeSeparators(name));
}

void MainUnit::draftChanged(DraftTable before) {
    if (before == FDMemTable1) return;
    m_history.record(std::move(before));
    m_modified = true;
    updateTitle();
}

void MainUnit::undoDraft() { restoreDraft(m_history.undo(FDMemTable1)); }

void MainUnit::redoDraft() { restoreDraft(m_history.redo(FDMemTable1)); }

void MainUnit::restoreDraft(std::optional<DraftTable> table) {
    if (!table) return;
    FDMemTable1 = std::move(*table);
    editingPage->reloadDraft();
    m_modified = true;
    updateTitle();
}

bool MainUnit::mayDiscardDraft() {
    return !m_modified || m_messages.confirm(QStringLiteral("文稿已修改尚未儲存，要放棄這些修改嗎？"));
}

void MainUnit::updateTitle() {
    QString title = QStringLiteral("Telvora注音-編稿");
    if (!TBG_filename.isEmpty()) title += QStringLiteral(" - ") + QFileInfo(TBG_filename).fileName();
    if (m_modified) title += QStringLiteral(" *");
    setWindowTitle(title);
}

void MainUnit::showStatus(const QString& text) { statusLine->setText(text); }

QString MainUnit::dialogFolder() const {
    return m_lastFolder.isEmpty() ? m_dir.path(QString::fromLatin1(kArticleFolder)) : m_lastFolder;
}

void MainUnit::rememberFolder(const QString& file) { m_lastFolder = QFileInfo(file).absolutePath(); }

}  // namespace telvora
