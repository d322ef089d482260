/*
 * Presents a Dataset as a flat Qt table whose columns come from GridColumn entries. Each column's
 * field name is looked up once into m_fieldIndex, kept parallel to m_columns, and data() reads
 * values through those indices. setDataset swaps the dataset and repeats the lookup inside a model
 * reset; refresh only resets, for changes made to the same dataset. rowsAsText renders chosen rows
 * as tab-separated text from the same data() the view shows.
 */
#include "dataset_grid_model.h"

#include "standard_forms.h"

namespace telvora {

DatasetGridModel::DatasetGridModel(const Dataset* dataset, std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_columns(std::move(columns)) {
    resolveFields();
}

void DatasetGridModel::resolveFields() {
    m_fieldIndex.clear();
    // A field the dataset does not know, or no dataset at all, gives -1, which shows as an empty
    // cell.
    for (const GridColumn& c : m_columns) m_fieldIndex.push_back(m_dataset ? m_dataset->fieldIndex(c.field) : -1);
}

void DatasetGridModel::setDataset(const Dataset* dataset) {
    beginResetModel();
    m_dataset = dataset;
    resolveFields();
    endResetModel();
}

QString DatasetGridModel::rowsAsText(const QList<int>& rows, bool standard) const {
    // Tabs and line breaks inside a cell become spaces so each cell keeps its column and each row
    // its line; e.g. "a\tb" becomes "a b".
    const auto cell = [](QString text) { return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' '); };
    QStringList lines;
    QStringList titles;
    for (const GridColumn& c : m_columns) titles << cell(c.title);
    lines << titles.join(u'\t');
    for (int row : rows) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c) {
            // A row outside the dataset yields an invalid index, so its cells are empty text.
            const QString text = data(index(row, c), Qt::DisplayRole).toString();
            cells << cell(standard ? standardField(m_columns[c].field, text) : text);
        }
        lines << cells.join(u'\t');
    }
    // The text always ends with a line break, even with no rows after the title line.
    return lines.join(u'\n') + u'\n';
}

void DatasetGridModel::refresh() {
    beginResetModel();
    endResetModel();
}

int DatasetGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_dataset ? 0 : m_dataset->size();
}

int DatasetGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DatasetGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_dataset) return {};
    const int field = m_fieldIndex[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return field < 0 ? QString() : m_dataset->value(index.row(), field).toString();
    case Qt::FontRole:
        if (const auto& f = m_columns[index.column()].cellFont) return *f;
        return {};
    default: return {};
    }
}

QVariant DatasetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers have content; vertical headers return nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return m_columns[section].title;
    if (role == Qt::FontRole)
        if (const auto& f = m_columns[section].titleFont) return *f;
    return {};
}

}  // namespace telvora
