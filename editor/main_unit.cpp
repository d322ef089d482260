#include "main_unit.h"

#include "dataset_grid_model.h"
#include "draft_grid_model.h"
#include "fonts.h"
#include "handshake.h"
#include "platform.h"
#include "user_texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace telvora {
namespace {

constexpr int kHintMilliseconds = 120000;

const char* const kDraftGridHint =
    "1.漢字行匯入後，Click點選此文稿list漢字即可於下面字典字韻List列出該字字音，然後將鼠標(Mouse cursor)移至下面字典字韻list"
    "，Double雙擊欲選用之字音Row列選用字音。2 Double雙擊click此文稿list漢字可設定轉調或取消轉調。Double雙擊click後，"
    "系統會將注音及台羅作轉調/取消轉調之標示轉換。 ";
const char* const kReadingListHint =
    "1.Click點選字音可顯示該音韻之解釋條。 2 double雙擊字音Row列，可將該音韻之台羅拼音·注音等訊息轉入上面文稿List\"游標\""
    "所在漢字Row行內，完成文稿\"游標\"所在漢字之音韻選用。";

// A drop-down list of fixed values that also takes typed text (the grid's pick lists).
class PickListDelegate : public QStyledItemDelegate {
public:
    PickListDelegate(QStringList items, QObject* parent) : QStyledItemDelegate(parent), m_items(std::move(items)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(m_items);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    QStringList m_items;
};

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
    TntTabSheet2 = new QWidget;
    TntTabSheet1 = new QWidget;
    TntTabSheet3 = new QWidget;
    TntTabSheet11 = new QWidget;
    // Each tab scrolls when the window is smaller than its content, so every control stays reachable on
    // a laptop screen.
    for (QWidget* page : {TntTabSheet2, TntTabSheet1, TntTabSheet3, TntTabSheet11}) {
        auto* area = new QScrollArea;
        area->setWidget(page);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        tntPageControl1->addTab(area, QString());
    }
    buildEditingTab();
    buildOutputTab();
    buildSettingsTab();
    buildKeyboardTab();

    // The dictionary connection and the reading-list query are opened as the window is built.
    m_dictionaryError = FDConnection1.open(readConnectionSettings(m_dir));
    if (!m_dictionaryError) {
        DbResult<Dataset> result = FDConnection1.openQuery(QString::fromLatin1(kSqlTelvoraTable));
        if (const DbError* e = std::get_if<DbError>(&result))
            m_dictionaryError = *e;
        else
            FDQueryTelvoraTable = std::get<Dataset>(std::move(result));
    }
    m_readingModel->setDataset(&FDQueryTelvoraTable);

    // Enter on a focused button presses it, as on Windows.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(true);

    // Every change of the draft can be taken back; edits in the grid count as changes too.
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, &MainUnit::undoDraft);
    connect(new QShortcut(QKeySequence::Redo, this), &QShortcut::activated, this, &MainUnit::redoDraft);
    connect(m_draftModel, &DraftGridModel::edited, this, [this](const DraftTable& before) { draftChanged(before); });
    statusLine = new QLabel;
    layout->addWidget(statusLine);
}

MainUnit::~MainUnit() = default;

void MainUnit::buildEditingTab() {
    const DesignUnits& u = m_units;
    const QFont zhuyin = u.font(QString::fromLatin1(kAnnotationFamily), 20);
    auto* grid = new QGridLayout(TntTabSheet1);

    TntDBGrid1 = new QTableView;
    m_draftModel = new DraftGridModel(FDMemTable1, zhuyin, this);
    TntDBGrid1->setModel(m_draftModel);
    TntDBGrid1->setFont(u.font(QStringLiteral("細明體"), 20));
    TntDBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    TntDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    TntDBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    TntDBGrid1->verticalHeader()->setDefaultSectionSize(u(30));
    for (DraftField f : {DraftField::LineNo, DraftField::No, DraftField::Modified_tone})
        TntDBGrid1->setColumnWidth(m_draftModel->columnOf(f), u(44));
    TntDBGrid1->setColumnWidth(m_draftModel->columnOf(DraftField::HanWord), u(56));
    TntDBGrid1->setItemDelegateForColumn(m_draftModel->columnOf(DraftField::Color),
                                        new PickListDelegate(draftColourNames(), this));
    TntDBGrid1->setItemDelegateForColumn(m_draftModel->columnOf(DraftField::Modified_tone),
                                        new PickListDelegate({QStringLiteral("Y"), QStringLiteral("N")}, this));
    m_draftGridHint = QString::fromUtf8(kDraftGridHint);
    setHint(TntDBGrid1, m_draftGridHint);
    connect(TntDBGrid1, &QTableView::clicked, this, &MainUnit::TntDBGrid1CellClick);
    connect(TntDBGrid1, &QTableView::doubleClicked, this, &MainUnit::TntDBGrid1DblClick);
    connect(m_draftModel, &DraftGridModel::rowMoved, this, [this](int, int to) { setCurrentDraftRow(to); });

    TntDBGrid2 = new QTableView;
    m_readingModel = new DatasetGridModel(
        nullptr,
        {{"HanWord", "漢字"}, {"HanSpell", "台羅"}, {"Ptype", "文/白(古/今)"}, {"PoemRhyme", "平水韻"},
         {"Spell_P", "吳守禮注音", -1, zhuyin}, {"Spell_P_Han", "平水韻注音", -1, zhuyin},
         {"PoemRhyme2", "切韻下字韻"}, {"Hong5Se3", "等.洪細"}},
        this);
    TntDBGrid2->setModel(m_readingModel);
    TntDBGrid2->setFont(u.font(QStringLiteral("細明體"), 18));
    TntDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TntDBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    TntDBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    TntDBGrid2->verticalHeader()->hide();
    TntDBGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    TntDBGrid2->verticalHeader()->setDefaultSectionSize(u(28));
    m_readingListHint = QString::fromUtf8(kReadingListHint);
    setHint(TntDBGrid2, m_readingListHint);
    connect(TntDBGrid2, &QTableView::doubleClicked, this, &MainUnit::TntDBGrid2DblClick);

    TntDBMemo1 = new QPlainTextEdit;
    TntDBMemo1->setReadOnly(true);
    TntDBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(TntDBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        TntDBMemo1->setPlainText(i.isValid() && i.row() < FDQueryTelvoraTable.size()
                                     ? FDQueryTelvoraTable.value(i.row(), u"Desc").toString()
                                     : QString());
    });

    // Line editing.
    auto* lines = new QGridLayout;
    TntEdit_Line_No = new QLineEdit(QStringLiteral("0"));
    TntEdit_Line_No->setMaximumWidth(u(80));
    TntEdit_HanWord_line = new QLineEdit;
    TntEdit_Spell_P_line = new QLineEdit;
    TntEdit_Spell_P_line->setFont(zhuyin);
    TntEdit_TaiLo_line = new QLineEdit;
    setHint(TntEdit_Spell_P_line, QStringLiteral("輸入歸行注音, 用半形 \",\" 隔開, 數量要與漢字行字數相當"));
    setHint(TntEdit_TaiLo_line, QStringLiteral("輸入歸行台羅, 用半形 \",\" 隔開, , 數量要與漢字行字數相當"));
    lines->addWidget(new QLabel(QStringLiteral("行:")), 0, 0);
    lines->addWidget(TntEdit_Line_No, 0, 1, Qt::AlignLeft);
    const struct {
        const char* label;
        QLineEdit* edit;
    } rows[] = {{"漢字行:", TntEdit_HanWord_line}, {"注音行:", TntEdit_Spell_P_line}, {"台羅行:", TntEdit_TaiLo_line}};
    for (int i = 0; i < 3; ++i) {
        lines->addWidget(new QLabel(QString::fromUtf8(rows[i].label)), i + 1, 0);
        lines->addWidget(rows[i].edit, i + 1, 1);
    }
    Label2 = new QLabel(QStringLiteral("注音與台羅可先留白, 待漢字行匯入後再點選音韻"));
    lines->addWidget(Label2, 4, 0, 1, 2);
    connect(TntEdit_HanWord_line, &QLineEdit::textChanged, this, &MainUnit::TntEdit_HanWord_lineChange);

    const auto button = [this](const QString& caption, void (MainUnit::*handler)()) {
        auto* b = new QPushButton(caption);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    TntButton1 = button(QStringLiteral("前數字歸行清除"), &MainUnit::TntButton1Click);
    TntButton2 = button(QStringLiteral("前數字歸行清除並將下面資料增添"), &MainUnit::TntButton2Click);
    TntButton3 = button(QStringLiteral("歸行對照注音與台羅 click show 範例 (注意 行數改為 1 )"), &MainUnit::TntButton3Click);
    TntBitBtn3 = button(QStringLiteral("清空All Line文字"), &MainUnit::TntBitBtn3Click);
    TntBitBtn4 = button(QStringLiteral("清空 + add 例文"), &MainUnit::TntBitBtn4Click);
    TntBitBtn5 = new QPushButton(QStringLiteral("Save 文稿存檔 (附檔名 *.tgb)"));
    TntBitBtn6 = new QPushButton(QStringLiteral("Load 文稿載入 (*.tgb)"));
    Button3 = button(QStringLiteral("輸出注音+台羅(轉調ReFlash) "), &MainUnit::Button3Click);
    Button1 = button(QStringLiteral("繪漢字佮注音"), &MainUnit::Button1Click);
    connect(TntBitBtn5, &QPushButton::clicked, this, &MainUnit::TntBitBtn5Click);
    connect(TntBitBtn6, &QPushButton::clicked, this, &MainUnit::TntBitBtn6Click);
    setHint(Button3, QStringLiteral("文稿list中所有漢字依原調台羅及注音，按照\"輸出平水韻注音\"之勾選及逐字\"轉調\"設定將輸出注音和台羅reflash重新整理。"));

    CheckBox2 = new QCheckBox(QStringLiteral("輸出平水韻注音"));
    CheckBox4 = new QCheckBox(QStringLiteral("偏泉轉調"));
    CheckBox4->setChecked(true);
    setHint(CheckBox4, QStringLiteral("偏泉轉調 checked 第5聲調轉3.(一般稱為北部腔調); 若是unchecked則是偏漳轉調, 第5聲調轉7(一般稱南部腔調) "));
    CheckBox3 = new QCheckBox(QStringLiteral("關操作提醒"));
    setHint(CheckBox3, QStringLiteral("若覺\"文稿list\" 及 \"字典字韻list\" 之操作Hint提醒會影響注音標註, 請點選Checked此選鈕, 關掉\"文稿list\" 及 \"字典字韻list\" 之操作Hint提醒!"));
    connect(CheckBox3, &QCheckBox::clicked, this, &MainUnit::CheckBox3Click);

    TntDBEdit_remark = new QLineEdit;

    // Buttons two to a row, so the reading list below keeps its room.
    auto* side = new QGridLayout;
    side->addLayout(lines, 0, 0, 1, 2);
    side->addWidget(TntButton1, 1, 0);
    side->addWidget(TntButton2, 1, 1);
    side->addWidget(TntButton3, 2, 0, 1, 2);
    side->addWidget(TntBitBtn3, 3, 0);
    side->addWidget(TntBitBtn4, 3, 1);
    side->addWidget(CheckBox2, 4, 0);
    side->addWidget(new QLabel(QStringLiteral("unchecked 輸出吳守禮注音")), 4, 1);
    side->addWidget(CheckBox4, 5, 0);
    side->addWidget(CheckBox3, 5, 1);
    side->addWidget(Button3, 6, 0);
    side->addWidget(Button1, 6, 1);
    side->addWidget(TntBitBtn5, 7, 0);
    side->addWidget(TntBitBtn6, 7, 1);
    auto* remark = new QHBoxLayout;
    remark->addWidget(new QLabel(QStringLiteral("備註:")));
    remark->addWidget(TntDBEdit_remark);
    side->addLayout(remark, 8, 0, 1, 2);
    side->setRowStretch(9, 1);

    // Left: the draft, the readings of its current character and their explanation, resizable;
    // right: the line edits, operations and options.
    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(TntDBGrid1);
    left->addWidget(TntDBGrid2);
    left->addWidget(TntDBMemo1);
    left->setStretchFactor(0, 5);
    left->setStretchFactor(1, 4);
    left->setStretchFactor(2, 2);
    grid->addWidget(left, 0, 0);
    grid->addLayout(side, 0, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
}

void MainUnit::setHint(QWidget* widget, const QString& text) {
    widget->setToolTip(text);
    widget->setToolTipDuration(kHintMilliseconds);
}

bool MainUnit::FormCreate() {
    if (m_dictionaryError) {  // the dictionary could not be opened as the window was built
        m_messages.message(m_dictionaryError->text);
        return false;
    }
    // 1. Hints in the annotation font, bold, 8 points above the standard hint font.
    QFont hint(QString::fromLatin1(kAnnotationFamily));
    hint.setPointSizeF(QToolTip::font().pointSizeF() + 8);
    hint.setBold(true);
    QToolTip::setFont(hint);
    // 2. The output image is prepared by the rendering settings; smoothing starts at level 2.
    AALevel = 2;
    // 3. Tab captions, the editing tab selected.
    QFont tabFont = tntPageControl1->font();
    tabFont.setPointSize(12);
    tntPageControl1->setFont(tabFont);
    const char* captions[] = {"注音圖檔輸出", "注音文稿編輯", "輔助輸入", "輸出設定"};
    for (int i = 0; i < 4; ++i) tntPageControl1->setTabText(i, QString::fromUtf8(captions[i]));
    QFont subTabFont = TntPageControl2->font();
    subTabFont.setPointSize(12);
    TntPageControl2->setFont(subTabFont);
    const char* keyboardCaptions[] = {"【韻母】標準台文注音", "漢文平水韻(衍生符)注音-ㄥng系列", "ㄚa系列", "ㄧi系列",
                                      "ㄨu系列", "ㄝe系列", "ㄛo系列"};
    for (int i = 0; i < 7; ++i) TntPageControl2->setTabText(i, QString::fromUtf8(keyboardCaptions[i]));
    tntPageControl1->setCurrentIndex(1);
    // 4. Hints stay two minutes (set with each hint). 5. The load button names the examples folder.
    setHint(TntBitBtn6, QStringLiteral("範例Example *.TBG files 請至 ") +
                            platform::nativeJoin(m_dir.root(), QString::fromLatin1(kArticleFolder)) +
                            QStringLiteral("  目錄"));
    // 6. Hand-shake.
    Handshake handshake(m_dir);
    if (!handshake.exists()) {
        m_messages.message(QStringLiteral("此 [注音圖檔編輯程式] 需由[Telvora] Telvora_Start.exe -> Telvora.exe 啟動 "));
        return false;
    }
    handshake.setLauncherId(kEditorRunning);
    // 7. An empty draft table.
    FDMemTable1.clear();
    m_draftModel->reload();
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
    m_draftModel->reload();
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

QString MainUnit::dialogFolder() const { return m_lastFolder.isEmpty() ? articleFolder() : m_lastFolder; }

void MainUnit::rememberFolder(const QString& file) { m_lastFolder = QFileInfo(file).absolutePath(); }

int MainUnit::currentDraftRow() const {
    const QModelIndex i = TntDBGrid1->currentIndex();
    return i.isValid() && i.row() < FDMemTable1.size() ? i.row() : -1;
}

void MainUnit::setCurrentDraftRow(int row) {
    const int column = std::max(0, TntDBGrid1->currentIndex().column());
    TntDBGrid1->setCurrentIndex(m_draftModel->index(row, column));
}

std::optional<int> MainUnit::lineNumber() {
    const std::optional<int> n = parseLineNumber(TntEdit_Line_No->text());
    if (!n) m_messages.message(texts::notAnInteger(TntEdit_Line_No->text()));
    return n;
}

void MainUnit::TntButton1Click() {
    const DraftChange change(*this);
    const std::optional<int> n = lineNumber();
    if (!n) return;
    FDMemTable1.removeLine(float(*n));
    m_draftModel->reload();
}

void MainUnit::TntButton2Click() {
    const DraftChange change(*this);
    const std::optional<int> n = lineNumber();
    if (!n) return;
    importLine(FDMemTable1, *n, TntEdit_HanWord_line->text(), TntEdit_Spell_P_line->text(), TntEdit_TaiLo_line->text());
    m_draftModel->reload();
    TntEdit_Line_No->setText(QString::number(*n + 1));
}

void MainUnit::TntButton3Click() {
    const ExampleLine e = exampleLine();
    TntEdit_Line_No->setText(e.lineNo);
    TntEdit_HanWord_line->setText(e.han);
    TntEdit_Spell_P_line->setText(e.zhuyin);
    TntEdit_TaiLo_line->setText(e.tailo);
}

void MainUnit::TntEdit_HanWord_lineChange() {
    if (TntEdit_Line_No->text() == u"0") TntEdit_Line_No->setText(QStringLiteral("1"));
}

void MainUnit::TntBitBtn3Click() {
    if (!mayDiscardDraft()) return;
    const DraftChange change(*this);
    FDMemTable1.clear();
    m_draftModel->reload();
}

void MainUnit::TntBitBtn4Click() {
    if (!mayDiscardDraft()) return;
    const DraftChange change(*this);
    FDMemTable1.clear();
    for (DraftRecord& r : examplePassage()) FDMemTable1.insert(std::move(r));
    m_draftModel->reload();
}

void MainUnit::CheckBox3Click() {
    const bool off = CheckBox3->isChecked();
    TntDBGrid1->setToolTip(off ? QString() : m_draftGridHint);
    TntDBGrid2->setToolTip(off ? QString() : m_readingListHint);
}

void MainUnit::TntDBGrid1CellClick() {
    const int row = currentDraftRow();
    if (row < 0 || !FDQueryTelvoraTable.isOpen()) return;
    FDQueryTelvoraTable.setFilter(QStringLiteral("HanWord =") + filter::quote(FDMemTable1.at(row).HanWord + u'*'));
    m_readingModel->refresh();
    // The reading list's columns take the room their titles and readings need (the Zhuyin ones above all).
    TntDBGrid2->resizeColumnsToContents();
    if (m_readingModel->rowCount() > 0) TntDBGrid2->setCurrentIndex(m_readingModel->index(0, 0));
    else TntDBMemo1->clear();
    TntDBGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TntDBGrid2->verticalScrollBar()->setEnabled(true);
}

Annotation MainUnit::outputOf(const DraftRecord& r) const {
    return rowOutput({r.TaiLo0, r.Spell_P0, r.Spell_P0_Han, r.Modified_tone}, CheckBox2->isChecked(),
                     CheckBox4->isChecked());
}

void MainUnit::TntDBGrid1DblClick() {
    const DraftChange change(*this);
    const int row = currentDraftRow();
    if (row < 0) return;
    DraftRecord r = FDMemTable1.at(row);
    r.Modified_tone = r.Modified_tone.trimmed() == u"Y" ? QString() : QStringLiteral("Y");
    const Annotation out = outputOf(r);
    r.TaiLo = out.tailo;
    r.Spell_P = out.zhuyin;
    m_draftModel->replaceRecord(row, r);
}

void MainUnit::TntDBGrid2DblClick() {
    const DraftChange change(*this);
    const int row = currentDraftRow();
    if (row < 0) return;  // no draft row to fill: the choice is ignored
    const QModelIndex chosen = TntDBGrid2->currentIndex();
    const bool has = chosen.isValid() && chosen.row() < FDQueryTelvoraTable.size();
    const auto field = [&](QStringView name) {
        return has ? FDQueryTelvoraTable.value(chosen.row(), name).toString() : QString();
    };
    DraftRecord r = FDMemTable1.at(row);
    const QString spell = field(u"HanSpell");
    r.TaiLo0 = spell;
    r.Spell_P0 = field(u"Spell_P");
    r.Spell_P0_Han = field(u"Spell_P_Han");
    r.PoemRhyme2 = field(u"PoemRhyme2");
    r.Hong5Se3 = field(u"Hong5Se3").toInt();
    // No fall-back to Wu's notation here: an empty Pingshui spelling stays empty until the refresh.
    const QString z = CheckBox2->isChecked() ? r.Spell_P0_Han : r.Spell_P0;
    if (r.Modified_tone != u"Y") {
        r.TaiLo = spell;
        r.Spell_P = z;
    } else {
        const Annotation out = applySandhi(spell.trimmed(), z, CheckBox4->isChecked());
        r.TaiLo = out.tailo;
        r.Spell_P = out.zhuyin;
    }
    m_draftModel->replaceRecord(row, r);
}

void MainUnit::Button3Click() {
    const DraftChange change(*this);
    for (int row = 0; row < FDMemTable1.size(); ++row) {
        DraftRecord r = FDMemTable1.at(row);
        const Annotation out = outputOf(r);
        r.TaiLo = out.tailo;
        r.Spell_P = out.zhuyin;
        FDMemTable1.replace(row, r);
    }
    m_draftModel->reload();
    if (!FDMemTable1.isEmpty()) setCurrentDraftRow(FDMemTable1.size() - 1);
}

}  // namespace telvora
