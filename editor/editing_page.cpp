/*
 * Builds the editing tab. A draft grid over the window's FDMemTable1 sits above a read-only list
 * of dictionary readings from FDQueryTelvoraTable and a pane of explanations, with line-import
 * edits, operation buttons and options beside them. Clicking a draft character filters the query
 * to that character. Double-clicking a draft cell or a reading writes a new record through
 * replaceRecord, and whole-table operations change FDMemTable1 directly and then reload the model.
 * Every handler that changes the draft holds a MainUnit::DraftChange for its whole run.
 */
#include "editing_page.h"

#include "dataset_grid_model.h"
#include "design_units.h"
#include "draft_grid_model.h"
#include "fonts.h"
#include "lookup_filters.h"
#include "main_unit.h"
#include "user_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace telvora {
namespace {

// 120,000 ms keeps each hint up for two minutes.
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
    // The combo is editable, so a value outside the list can be typed. setModelData writes the
    // text through the model's setData as EditRole.
    PickListDelegate(QStringList items, QObject* parent) : QStyledItemDelegate(parent), m_items(std::move(items)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(m_items);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // On an editable box, setCurrentText shows the stored text even when it is not one of the
        // items.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    QStringList m_items;
};

}  // namespace

void setEditorHint(QWidget* widget, const QString& text) {
    widget->setToolTip(text);
    widget->setToolTipDuration(kHintMilliseconds);
}

EditingPage::EditingPage(MainUnit& window) : m_window(window) {
    const DesignUnits& u = window.units();
    // One annotation font at size 20 is shared by the draft grid's Zhuyin columns, the reading
    // list and the Zhuyin line edit.
    const QFont zhuyin = u.font(QString::fromLatin1(kAnnotationFamily), 20);
    // The build steps create every widget that the layout below places, so they must run first.
    buildDraftGrid(zhuyin);
    buildReadingList(zhuyin);
    QGridLayout* lines = buildLineEdits(zhuyin);
    buildOperations();

    auto* grid = new QGridLayout(this);
    // Buttons two to a row, so the reading list below keeps its room.
    auto* side = new QGridLayout;
    // The line edits span both columns. The stretch on row 9 takes any spare height, keeping the
    // controls at the top.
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
    // The 5:4:2 stretch sets the initial shares of the draft, the readings and the explanation.
    left->setStretchFactor(0, 5);
    left->setStretchFactor(1, 4);
    left->setStretchFactor(2, 2);
    grid->addWidget(left, 0, 0);
    grid->addLayout(side, 0, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    // The reading model was created with no dataset and is bound here, once all widgets exist.
    m_readingModel->setDataset(&m_window.FDQueryTelvoraTable);
}

// The draft: one row a character, its readings and options editable in place.
void EditingPage::buildDraftGrid(const QFont& zhuyin) {
    const DesignUnits& u = m_window.units();
    TntDBGrid1 = new QTableView;
    // The model refers to the window's own table, so edits in the grid change FDMemTable1
    // directly.
    m_draftModel = new DraftGridModel(m_window.FDMemTable1, zhuyin, this);
    TntDBGrid1->setModel(m_draftModel);
    TntDBGrid1->setFont(u.font(family::kMing, 20));
    TntDBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    TntDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts only from a key press, which leaves double-click free for the sandhi toggle
    // handler.
    TntDBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    TntDBGrid1->verticalHeader()->setDefaultSectionSize(u(30));
    // Each of these fields is in kColumns, so columnOf does not return -1 here.
    for (DraftField f : {DraftField::LineNo, DraftField::No, DraftField::Modified_tone})
        TntDBGrid1->setColumnWidth(m_draftModel->columnOf(f), u(44));
    TntDBGrid1->setColumnWidth(m_draftModel->columnOf(DraftField::HanWord), u(56));
    TntDBGrid1->setItemDelegateForColumn(m_draftModel->columnOf(DraftField::Color),
                                        new PickListDelegate(draftColourNames(), this));
    TntDBGrid1->setItemDelegateForColumn(m_draftModel->columnOf(DraftField::Modified_tone),
                                        new PickListDelegate({QStringLiteral("Y"), QStringLiteral("N")}, this));
    m_draftGridHint = QString::fromUtf8(kDraftGridHint);
    setEditorHint(TntDBGrid1, m_draftGridHint);
    connect(TntDBGrid1, &QTableView::clicked, this, &EditingPage::TntDBGrid1CellClick);
    connect(TntDBGrid1, &QTableView::doubleClicked, this, &EditingPage::TntDBGrid1DblClick);
    // When an edit moves a record, the current cell follows it to the new row.
    connect(m_draftModel, &DraftGridModel::rowMoved, this, [this](int, int to) { setCurrentDraftRow(to); });
}

// The readings of the draft's current character, and the explanation of the current reading.
void EditingPage::buildReadingList(const QFont& zhuyin) {
    const DesignUnits& u = m_window.units();
    TntDBGrid2 = new QTableView;
    const auto column = [](const char* field, const char* title, std::optional<QFont> font = std::nullopt) {
        return GridColumn{QString::fromLatin1(field), QString::fromUtf8(title), -1, std::move(font), std::nullopt};
    };
    // The columns are bound by field name to the dataset set later in the constructor.
    m_readingModel = new DatasetGridModel(
        nullptr,
        {column("HanWord", "漢字"), column("HanSpell", "台羅"), column("Ptype", "文/白(古/今)"), column("PoemRhyme", "平水韻"),
         column("Spell_P", "吳守禮注音", zhuyin), column("Spell_P_Han", "平水韻注音", zhuyin),
         column("PoemRhyme2", "切韻下字韻"), column("Hong5Se3", "等.洪細")},
        this);
    TntDBGrid2->setModel(m_readingModel);
    TntDBGrid2->setFont(u.font(family::kMing, 18));
    // The list is read-only; a reading is taken by double-click instead.
    TntDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TntDBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    TntDBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    TntDBGrid2->verticalHeader()->hide();
    TntDBGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    TntDBGrid2->verticalHeader()->setDefaultSectionSize(u(28));
    m_readingListHint = QString::fromUtf8(kReadingListHint);
    setEditorHint(TntDBGrid2, m_readingListHint);
    connect(TntDBGrid2, &QTableView::doubleClicked, this, &EditingPage::TntDBGrid2DblClick);

    TntDBMemo1 = new QPlainTextEdit;
    TntDBMemo1->setReadOnly(true);
    TntDBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The explanation shows the Desc field of the newly current reading, and is blank for an
    // invalid index or a row past the dataset's end.
    connect(TntDBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        TntDBMemo1->setPlainText(i.isValid() && i.row() < m_window.FDQueryTelvoraTable.size()
                                     ? m_window.FDQueryTelvoraTable.value(i.row(), u"Desc").toString()
                                     : QString());
    });
}

// The line import: line number, characters, Zhuyin and Tâi-lô of one line.
QGridLayout* EditingPage::buildLineEdits(const QFont& zhuyin) {
    const DesignUnits& u = m_window.units();
    auto* lines = new QGridLayout;
    // The line number starts at "0"; typing characters changes it to "1" through
    // TntEdit_HanWord_lineChange.
    TntEdit_Line_No = new QLineEdit(QStringLiteral("0"));
    TntEdit_Line_No->setMaximumWidth(u(80));
    TntEdit_HanWord_line = new QLineEdit;
    TntEdit_Spell_P_line = new QLineEdit;
    TntEdit_Spell_P_line->setFont(zhuyin);
    TntEdit_TaiLo_line = new QLineEdit;
    setEditorHint(TntEdit_Spell_P_line, QStringLiteral("輸入歸行注音, 用半形 \",\" 隔開, 數量要與漢字行字數相當"));
    setEditorHint(TntEdit_TaiLo_line, QStringLiteral("輸入歸行台羅, 用半形 \",\" 隔開, , 數量要與漢字行字數相當"));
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
    connect(TntEdit_HanWord_line, &QLineEdit::textChanged, this, &EditingPage::TntEdit_HanWord_lineChange);
    return lines;
}

// The operations on the draft and the notation options.
void EditingPage::buildOperations() {
    // Creates a button wired to a member handler. Button1 goes to MainUnit, and the save and load
    // buttons are connected separately below.
    const auto button = [this](const QString& caption, void (EditingPage::*handler)()) {
        auto* b = new QPushButton(caption);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    TntButton1 = button(QStringLiteral("前數字歸行清除"), &EditingPage::TntButton1Click);
    TntButton2 = button(QStringLiteral("前數字歸行清除並將下面資料增添"), &EditingPage::TntButton2Click);
    TntButton3 = button(QStringLiteral("歸行對照注音與台羅 click show 範例 (注意 行數改為 1 )"), &EditingPage::TntButton3Click);
    TntBitBtn3 = button(QStringLiteral("清空All Line文字"), &EditingPage::TntBitBtn3Click);
    TntBitBtn4 = button(QStringLiteral("清空 + add 例文"), &EditingPage::TntBitBtn4Click);
    TntBitBtn5 = new QPushButton(QStringLiteral("Save 文稿存檔 (附檔名 *.tgb)"));
    TntBitBtn6 = new QPushButton(QStringLiteral("Load 文稿載入 (*.tgb)"));
    Button3 = button(QStringLiteral("輸出注音+台羅(轉調ReFlash) "), &EditingPage::Button3Click);
    Button1 = new QPushButton(QStringLiteral("繪漢字佮注音"));
    connect(Button1, &QPushButton::clicked, &m_window, &MainUnit::Button1Click);
    connect(TntBitBtn5, &QPushButton::clicked, this, &EditingPage::TntBitBtn5Click);
    connect(TntBitBtn6, &QPushButton::clicked, this, &EditingPage::TntBitBtn6Click);
    setEditorHint(Button3, QStringLiteral("文稿list中所有漢字依原調台羅及注音，按照\"輸出平水韻注音\"之勾選及逐字\"轉調\"設定將輸出注音和台羅reflash重新整理。"));

    CheckBox2 = new QCheckBox(QStringLiteral("輸出平水韻注音"));
    CheckBox4 = new QCheckBox(QStringLiteral("偏泉轉調"));
    // Checked is the default, so the option's checked behaviour applies from the start.
    CheckBox4->setChecked(true);
    setEditorHint(CheckBox4, QStringLiteral("偏泉轉調 checked 第5聲調轉3.(一般稱為北部腔調); 若是unchecked則是偏漳轉調, 第5聲調轉7(一般稱南部腔調) "));
    CheckBox3 = new QCheckBox(QStringLiteral("關操作提醒"));
    setEditorHint(CheckBox3, QStringLiteral("若覺\"文稿list\" 及 \"字典字韻list\" 之操作Hint提醒會影響注音標註, 請點選Checked此選鈕, 關掉\"文稿list\" 及 \"字典字韻list\" 之操作Hint提醒!"));
    connect(CheckBox3, &QCheckBox::clicked, this, &EditingPage::CheckBox3Click);

    TntDBEdit_remark = new QLineEdit;
}

// Returns -1 when there is no current cell or when its row lies past the table's end.
int EditingPage::currentDraftRow() const {
    const QModelIndex i = TntDBGrid1->currentIndex();
    return i.isValid() && i.row() < m_window.FDMemTable1.size() ? i.row() : -1;
}

void EditingPage::setCurrentDraftRow(int row) {
    // Keeps the current column, or the first column when there is none.
    const int column = std::max(0, TntDBGrid1->currentIndex().column());
    TntDBGrid1->setCurrentIndex(m_draftModel->index(row, column));
}

// On text that is not a number it shows a message and returns nothing, so callers simply return.
std::optional<int> EditingPage::lineNumber() {
    const std::optional<int> n = parseLineNumber(TntEdit_Line_No->text());
    if (!n) m_window.messages().message(texts::notAnInteger(TntEdit_Line_No->text()));
    return n;
}

void EditingPage::TntButton1Click() {
    // The DraftChange is held for the whole handler, the early return included.
    const MainUnit::DraftChange change(m_window);
    const std::optional<int> n = lineNumber();
    if (!n) return;
    m_window.FDMemTable1.removeLine(float(*n));
    m_draftModel->reload();
}

void EditingPage::TntButton2Click() {
    const MainUnit::DraftChange change(m_window);
    const std::optional<int> n = lineNumber();
    if (!n) return;
    importLine(m_window.FDMemTable1, *n, TntEdit_HanWord_line->text(), TntEdit_Spell_P_line->text(), TntEdit_TaiLo_line->text());
    m_draftModel->reload();
    // The line number moves on by one, so the next import goes to the next line.
    TntEdit_Line_No->setText(QString::number(*n + 1));
}

void EditingPage::TntButton3Click() {
    const ExampleLine e = exampleLine();
    TntEdit_Line_No->setText(e.lineNo);
    TntEdit_HanWord_line->setText(e.han);
    TntEdit_Spell_P_line->setText(e.zhuyin);
    TntEdit_TaiLo_line->setText(e.tailo);
}

void EditingPage::TntEdit_HanWord_lineChange() {
    // Only the exact text "0" is replaced; any other number is left as typed.
    if (TntEdit_Line_No->text() == u"0") TntEdit_Line_No->setText(QStringLiteral("1"));
}

void EditingPage::TntBitBtn3Click() {
    // Permission to discard is asked before the DraftChange exists, so a refusal leaves no trace
    // of one.
    if (!m_window.mayDiscardDraft()) return;
    const MainUnit::DraftChange change(m_window);
    m_window.FDMemTable1.clear();
    m_draftModel->reload();
}

void EditingPage::TntBitBtn4Click() {
    if (!m_window.mayDiscardDraft()) return;
    const MainUnit::DraftChange change(m_window);
    m_window.FDMemTable1.clear();
    for (DraftRecord& r : examplePassage()) m_window.FDMemTable1.insert(std::move(r));
    m_draftModel->reload();
}

void EditingPage::CheckBox3Click() {
    // Checked means the hints are off. They are restored from the stored strings, and the duration
    // set earlier still applies.
    const bool off = CheckBox3->isChecked();
    TntDBGrid1->setToolTip(off ? QString() : m_draftGridHint);
    TntDBGrid2->setToolTip(off ? QString() : m_readingListHint);
}

void EditingPage::TntDBGrid1CellClick() {
    const int row = currentDraftRow();
    // Nothing happens without a current draft row or while the dictionary query is closed.
    if (row < 0 || !m_window.FDQueryTelvoraTable.isOpen()) return;
    m_window.FDQueryTelvoraTable.setFilter(characterFilter(m_window.FDMemTable1.at(row).HanWord));
    m_readingModel->refresh();
    // The reading list's columns take the room their titles and readings need (the Zhuyin ones above all).
    TntDBGrid2->resizeColumnsToContents();
    // Selecting the first reading fires currentRowChanged, which fills the explanation. With no
    // readings there is no row change, so the pane is cleared here.
    if (m_readingModel->rowCount() > 0) TntDBGrid2->setCurrentIndex(m_readingModel->index(0, 0));
    else TntDBMemo1->clear();
    TntDBGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TntDBGrid2->verticalScrollBar()->setEnabled(true);
}

// The two options come from CheckBox2 and CheckBox4, in that order.
AnnotationOptions EditingPage::annotationOptions() const { return {CheckBox2->isChecked(), CheckBox4->isChecked()}; }

void EditingPage::TntDBGrid1DblClick() {
    const MainUnit::DraftChange change(m_window);
    const int row = currentDraftRow();
    if (row < 0) return;
    // replaceRecord may move the record; its rowMoved signal then moves the current cell with it.
    m_draftModel->replaceRecord(row, withSandhiToggled(m_window.FDMemTable1.at(row), annotationOptions()));
}

void EditingPage::TntDBGrid2DblClick() {
    const MainUnit::DraftChange change(m_window);
    const int row = currentDraftRow();
    if (row < 0) return;  // no draft row to fill: the choice is ignored
    const DictionaryReading reading = readingAt(m_window.FDQueryTelvoraTable, TntDBGrid2->currentIndex().row());
    m_draftModel->replaceRecord(row, withReading(m_window.FDMemTable1.at(row), reading, annotationOptions()));
}

void EditingPage::Button3Click() {
    const MainUnit::DraftChange change(m_window);
    DraftTable& draft = m_window.FDMemTable1;
    // Records are replaced in the table directly, without per-row signals, and a single reload
    // follows.
    for (int row = 0; row < draft.size(); ++row) draft.replace(row, withOutputRefreshed(draft.at(row), annotationOptions()));
    m_draftModel->reload();
    // The reset leaves no current cell, so the last row is selected when the draft is not empty.
    if (!draft.isEmpty()) setCurrentDraftRow(draft.size() - 1);
}

void EditingPage::TntBitBtn5Click() { m_window.saveDraft(); }

void EditingPage::TntBitBtn6Click() { m_window.loadDraft(); }

void EditingPage::reloadDraft() { m_draftModel->reload(); }

// Fills the three text edits only; the line number is left unchanged.
void EditingPage::setLines(const QString& han, const QString& zhuyin, const QString& tailo) {
    TntEdit_HanWord_line->setText(han);
    TntEdit_Spell_P_line->setText(zhuyin);
    TntEdit_TaiLo_line->setText(tailo);
}
}  // namespace telvora
