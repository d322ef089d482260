/*
 * Presents a DraftTable, held by reference, as a twelve-column model whose columns map to
 * DraftField values through kColumns. Reads return the record's field, and the columns flagged as
 * Zhuyin get the annotation font. setData copies the whole table, changes one record through
 * replaceRecord and emits edited with the copy. replaceRecord lets the table place the record,
 * then signals either a change in place or a layout change plus rowMoved.
 */
#include "draft_grid_model.h"

namespace telvora {
namespace {

struct Column {
    DraftField field;
    const char* title;
    bool zhuyin;
};
// The order of these entries is the column order; columnOf and fieldOf both depend on it. The
// second column has an empty title.
constexpr Column kColumns[] = {
    {DraftField::LineNo, "行", false},         {DraftField::No, "", false},
    {DraftField::HanWord, "漢字", false},      {DraftField::Spell_P, "輸出注音", true},
    {DraftField::TaiLo, "輸出台羅", false},    {DraftField::Color, "字色", false},
    {DraftField::Modified_tone, "轉調", false}, {DraftField::TaiLo0, "台羅本調", false},
    {DraftField::Spell_P0, "吳注音本調", true}, {DraftField::Spell_P0_Han, "平水韻注音", true},
    {DraftField::PoemRhyme2, "切字下字韻", false}, {DraftField::Hong5Se3, "等.洪細", false},
};
constexpr int kColumnCount = sizeof(kColumns) / sizeof(kColumns[0]);

}  // namespace

DraftGridModel::DraftGridModel(DraftTable& table, QFont zhuyinFont, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_zhuyinFont(std::move(zhuyinFont)) {}

int DraftGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_table.size(); }

int DraftGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

DraftField DraftGridModel::fieldOf(int column) const { return kColumns[column].field; }

int DraftGridModel::columnOf(DraftField field) const {
    for (int c = 0; c < kColumnCount; ++c)
        if (kColumns[c].field == field) return c;
    return -1;
}

QVariant DraftGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_table.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QVariant v = m_table.at(index.row()).value(fieldOf(index.column()));
        // A missing field shows as an empty string instead of an invalid value.
        return v.isValid() ? v : QVariant(QString());
    }
    if (role == Qt::FontRole && kColumns[index.column()].zhuyin) return m_zhuyinFont;
    return {};
}

bool DraftGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // The copy is taken before the change so that edited carries the table as it was.
    const DraftTable before = m_table;
    DraftRecord record = m_table.at(index.row());
    record.setValue(fieldOf(index.column()), value);
    replaceRecord(index.row(), record);
    emit edited(before);
    return true;
}

int DraftGridModel::replaceRecord(int row, const DraftRecord& record) {
    // replace returns the row where the record ended up, which differs from `row` when the edit
    // changed its line or position.
    const int to = m_table.replace(row, record);
    if (to == row) {
        emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
    } else {
        // A moved record reorders rows, so the whole layout is signalled; rowMoved then lets the
        // view follow the record.
        emit layoutAboutToBeChanged();
        emit layoutChanged();
        emit rowMoved(row, to);
    }
    return to;
}

// The table has already changed under the model, so an empty reset makes the views read everything
// again.
void DraftGridModel::reload() {
    beginResetModel();
    endResetModel();
}

QVariant DraftGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumnCount)
        return QString::fromUtf8(kColumns[section].title);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DraftGridModel::flags(const QModelIndex& index) const {
    // Every cell is made editable, the line-number columns included.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

}  // namespace telvora
