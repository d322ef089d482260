/*
 * Builds the lookup tab and ties each search control to applyFilter. Every change builds a filter
 * expression (characterFilter, spellingFilter or rhymeFilter) and sets it on the main window's
 * query. Only when setFilter succeeds does the page refresh the grid model, widen the columns,
 * make the first row current, fill the memos from it and update the count. The character and rhyme
 * searches reset the type choice to "全" with signals blocked, while the spelling box and the type
 * choice both reapply the spelling search. The grid's two actions copy the selected rows, either
 * as shown or in the standard forms.
 */
#include "lookup_page.h"

#include "dataset_grid_model.h"
#include "design_units.h"
#include "elastic_geometry.h"
#include "fonts.h"
#include "lookup_filters.h"
#include "rhyme_names.h"
#include "user_messages.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>

namespace telvora {
namespace {

using family::kKai;
using family::kMing;
using family::kNewMing;
using family::kTahoma;

// Column i takes field i of lookupGridFields(), so this list and that one must keep the same
// order.
std::vector<GridColumn> lookupColumns(const DesignUnits& u) {
    // The two annotation columns draw their cells in this font family.
    const QString zhuyin = QString::fromLatin1(kAnnotationFamily);
    // Title, width in design pixels (-1: default), cell font, title font; fields as lookupGridFields().
    std::vector<GridColumn> columns = {
        {{}, "漢字", -1, u.font(kKai, 23, true), u.font(kTahoma, 20, true)},
        {{}, "文/白(古/今)", 40, u.font(kKai, 20, true), u.font(kNewMing, 17, true)},
        {{}, "台羅", 125, u.font(kKai, 23, true), u.font(kNewMing, 20, true)},
        {{}, "吳守禮注音", 84, u.font(zhuyin, 20), std::nullopt},
        {{}, "平水韻注音", 88, u.font(zhuyin, 20), std::nullopt},
        {{}, "聲母次濁", 65, std::nullopt, std::nullopt},
        {{}, "平水韻", 159, u.font(kKai, 20), u.font(kMing, 20, true)},
        {{}, "等.洪細", 52, std::nullopt, std::nullopt},
        {{}, "反切下字韻", 184, u.font(kMing, 20, true), std::nullopt},
        {{}, "古音出處", 193, std::nullopt, std::nullopt},
    };
    for (size_t i = 0; i < columns.size(); ++i) columns[i].field = lookupGridFields()[i];
    return columns;
}

QLabel* label(const QString& text, const QFont& font, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    return l;
}

}  // namespace

LookupPage::LookupPage(const DesignUnits& u, UserMessages& messages, QWidget* parent)
    : QWidget(parent), m_units(u), m_messages(messages) {
    setFont(u.font(kTahoma, 13));

    TntLabel1 = label(QStringLiteral("查單箇漢字"), u.font(kNewMing, 20, true), this);
    // Each label is placed by position only; adjustSize then gives it the size its text needs.
    TntLabel1->move(u(16), u(6));
    TntLabel1->adjustSize();

    TntEdit2 = new QLineEdit(this);
    TntEdit2->setGeometry(u.rect(127, 3, 90, 28));
    TntEdit2->setFont(u.font(kKai, 20));
    TntEdit2->setPlaceholderText(QStringLiteral("Null全查"));

    TntLabel8 = label(QStringLiteral("台羅查詢 : "), u.font(kNewMing, 20, true), this);
    TntLabel8->move(u(235), u(6));
    TntLabel8->adjustSize();

    TntEdit1_spell_Search = new QLineEdit(this);
    TntEdit1_spell_Search->setGeometry(u.rect(335, 3, 90, 28));
    TntEdit1_spell_Search->setFont(u.font(kKai, 20));
    TntEdit1_spell_Search->setPlaceholderText(QStringLiteral("Null全查"));

    ComboBox2 = new QComboBox(this);
    // The text is editable so that it can be typed, and NoInsert keeps typed text from being added
    // as a new item; editTextChanged fires both for typed text and for a picked item.
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setGeometry(u.rect(431, 3, 66, 24));
    ComboBox2->addItems({QStringLiteral("全"), QStringLiteral("白"), QStringLiteral("文")});

    TntLabel11 = label(QStringLiteral("( an 表an開頭之字; an1* 表示所有尾韻 an1之字)"), u.font(kNewMing, 17, true), this);
    TntLabel11->move(u(235), u(32));
    TntLabel11->adjustSize();

    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setGeometry(u.rect(627, 3, 145, 28));
    ComboBox1->setFont(u.font(kNewMing, 20));
    ComboBox1->setMaxVisibleItems(20);
    // Typed text filters as it is typed: a completer would fill in the first rhyme name that begins
    // with it ("上平" would become "上平一東").
    ComboBox1->setCompleter(nullptr);

    TntDBGrid2 = new QTableView(this);
    TntDBGrid2->setGeometry(u.rect(16, 69, 1089, 205));
    TntDBGrid2->setFont(u.font(kMing, 20));
    TntDBGrid2->horizontalHeader()->setFont(u.font(kTahoma, 13));
    TntDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TntDBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected (Shift, Ctrl) and copied; the current row drives the memos.
    TntDBGrid2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* copy = new QAction(QStringLiteral("複製 Copy"), TntDBGrid2);
    copy->setShortcut(QKeySequence::Copy);
    // The copy shortcut works only while the grid has focus, so Ctrl+C in a memo still copies the
    // memo's selection.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { copySelectedRows(false); });
    TntDBGrid2->addAction(copy);
    // For a document outside this system: standard Bopomofo and Tâi-lô with tone marks.
    auto* copyStandard = new QAction(QStringLiteral("複製（標準寫法） Copy in standard forms"), TntDBGrid2);
    connect(copyStandard, &QAction::triggered, this, [this] { copySelectedRows(true); });
    TntDBGrid2->addAction(copyStandard);
    // The grid's actions form its right-click menu in the order they were added: the plain copy
    // first, then the standard forms.
    TntDBGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Rows have a fixed height that ignores their content, so every row is 30 design pixels.
    TntDBGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    TntDBGrid2->verticalHeader()->setDefaultSectionSize(u(30));
    TntDBGrid2->verticalHeader()->hide();
    TntDBGrid2->setWordWrap(false);

    TntDBMemo1 = new QPlainTextEdit(this);
    TntDBMemo1->setGeometry(u.rect(16, 280, 1097, 145));
    TntDBMemo2 = new QPlainTextEdit(this);
    TntDBMemo2->setGeometry(u.rect(16, 431, 1097, 153));
    for (QPlainTextEdit* memo : {TntDBMemo1, TntDBMemo2}) {
        memo->setFont(u.font(kMing, 20));
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The dictionary is read-only: the texts can be selected and copied, not changed.
        memo->setReadOnly(true);
    }

    auto* elastic = new ElasticGeometry(this);
    // The grid and both memos take the extra room in both directions; the casts give the
    // initializer list a single element type.
    for (QWidget* box : {static_cast<QWidget*>(TntDBGrid2), static_cast<QWidget*>(TntDBMemo1), static_cast<QWidget*>(TntDBMemo2)})
        elastic->add(box, Stretch::Both);

    rowCountLabel = new QLabel(this);
    rowCountLabel->setGeometry(u.rect(790, 6, 300, 24));
    rowCountLabel->setFont(u.font(kMing, 16));

    // The model starts without a dataset; bindQuery supplies it.
    m_model = new DatasetGridModel(nullptr, lookupColumns(u), this);
    TntDBGrid2->setModel(m_model);
    applyColumnWidths();

    connect(TntEdit2, &QLineEdit::textChanged, this, &LookupPage::TntEdit2Change);
    connect(TntEdit1_spell_Search, &QLineEdit::textChanged, this, &LookupPage::TntEdit1_spell_SearchChange);
    connect(ComboBox2, &QComboBox::editTextChanged, this, &LookupPage::TntEdit1_spell_SearchChange);
    connect(ComboBox1, &QComboBox::editTextChanged, this, &LookupPage::ComboBox1Change);
    connect(TntDBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &LookupPage::showCurrentRow);
}

void LookupPage::fillSelectors() {
    // Blocked, so adding the rhyme names and setting the prompt text do not run ComboBox1Change
    // and its filter.
    const QSignalBlocker block(ComboBox1);
    ComboBox1->addItems(pingshuiRhymeNames());
    // Index -1 selects no rhyme, so the edit text shows the prompt instead of a rhyme name.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QStringLiteral("平水韻查詢"));
    setTypeChoiceQuietly(QStringLiteral("全"));
}

void LookupPage::bindQuery(Dataset* query) {
    m_query = query;
    m_model->setDataset(query);
    applyColumnWidths();
    // With rows present, the first becomes current, and showCurrentRow then fills the memos from
    // it.
    if (m_model->rowCount() > 0) TntDBGrid2->setCurrentIndex(m_model->index(0, 0));
    showCurrentRow();
    showRowCount();
}

void LookupPage::showRowCount() {
    // size() counts the rows the present filter leaves, which is the count the grid shows; with no
    // query the label is empty.
    rowCountLabel->setText(m_query ? QStringLiteral("共 %1 筆讀音").arg(m_query->size()) : QString());
}

void LookupPage::copySelectedRows(bool standard) {
    QList<int> rows;
    // Rows are collected whole, because selection is by row. When nothing is selected, the current
    // row is used; when there is no current row either, nothing is copied.
    for (const QModelIndex& index : TntDBGrid2->selectionModel()->selectedRows()) rows << index.row();
    if (rows.isEmpty() && TntDBGrid2->currentIndex().isValid()) rows << TntDBGrid2->currentIndex().row();
    // Sorted, so the clipboard follows the grid's order whatever order the rows were picked in:
    // picking rows 2 then 0 copies 0, 2.
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty()) return;
    QGuiApplication::clipboard()->setText(m_model->rowsAsText(rows, standard));
}

void LookupPage::setTypeChoiceQuietly(const QString& text) {
    // Blocked so that resetting the type choice does not reapply the spelling search. findText
    // gives -1 for text that is not an item, and setEditText then still shows the text.
    const QSignalBlocker block(ComboBox2);
    const int index = ComboBox2->findText(text);
    ComboBox2->setCurrentIndex(index);
    ComboBox2->setEditText(text);
}

void LookupPage::TntEdit2Change() {
    // The character filter replaces any spelling filter, so the type choice, which only narrows
    // spellings, goes back to "全".
    setTypeChoiceQuietly(QStringLiteral("全"));
    applyFilter(characterFilter(TntEdit2->text()));
}

void LookupPage::ComboBox1Change() {
    setTypeChoiceQuietly(QStringLiteral("全"));
    applyFilter(rhymeFilter(ComboBox1->currentText()));
}

void LookupPage::TntEdit1_spell_SearchChange() {
    // Connected both to the spelling box and to the type choice. Changing the type therefore
    // reapplies the spelling search, even when the last filter came from another box.
    applyFilter(spellingFilter(TntEdit1_spell_Search->text(), ComboBox2->currentText()));
}

void LookupPage::DataSource1UpdateData() {
    TntDBGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TntDBGrid2->verticalScrollBar()->setEnabled(true);
}

void LookupPage::applyFilter(const QString& expression) {
    if (!m_query) return;
    // When setFilter reports an error, it is shown and the model is not refreshed, so the grid,
    // memos and count stay as they were.
    if (const std::optional<QString> error = m_query->setFilter(expression)) {
        m_messages.errorReport(*error);
        return;
    }
    m_model->refresh();
    applyColumnWidths();
    // The refresh resets the model, so the first row is made current again; an empty result leaves
    // no current row and the memos are cleared.
    if (m_model->rowCount() > 0) TntDBGrid2->setCurrentIndex(m_model->index(0, 0));
    showCurrentRow();
    showRowCount();
    // After every successful filter, the vertical scroll bar is forced on and enabled.
    DataSource1UpdateData();
}

// A model reset gives the header its default sizes again. The design widths are the least a column
// gets; a title or a cell on screen that needs more (ㄏㄧㄥ├, 文/白(古/今)) widens its column.
void LookupPage::applyColumnWidths() {
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int width = m_model->columns()[c].width;
        // The column is first sized to its title and to the cells on screen, and then raised to at
        // least its design width. A width of -1 falls back to 64 design pixels. Example: the 文/白
        // column's design width is 40; contents needing 90 real pixels keep 90.
        TntDBGrid2->resizeColumnToContents(c);
        TntDBGrid2->setColumnWidth(c, std::max(m_units(width > 0 ? width : 64), TntDBGrid2->columnWidth(c)));
    }
}

void LookupPage::showCurrentRow() {
    const QModelIndex current = TntDBGrid2->currentIndex();
    // The row must be valid and within the query's size; otherwise both memos are emptied.
    const bool has = m_query && current.isValid() && current.row() < m_query->size();
    TntDBMemo1->setPlainText(has ? m_query->value(current.row(), u"Phone_desc").toString() : QString());
    TntDBMemo2->setPlainText(has ? m_query->value(current.row(), u"Desc").toString() : QString());
}

}  // namespace telvora
