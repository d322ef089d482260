// DatasetGridModel: presents the visible rows of a Dataset to a table view, one column per configured
// field, with per-column cell and title fonts. Read-only. The dataset is owned by the caller; call
// refresh() after changing its filter.
#pragma once

#include "dataset.h"

#include <QAbstractTableModel>
#include <QFont>
#include <optional>
#include <vector>

namespace telvora {

struct GridColumn {
    QString field;
    QString title;
    int width = -1;                  // design pixels; -1 keeps the view's default
    std::optional<QFont> cellFont;   // empty: the view's font
    std::optional<QFont> titleFont;  // empty: the header's font
};

class DatasetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DatasetGridModel(const Dataset* dataset, std::vector<GridColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<GridColumn>& columns() const { return m_columns; }
    void setDataset(const Dataset* dataset);
    // The dataset's visible rows changed.
    void refresh();
    // Rows as tab-separated text with the column titles as the first line, for the clipboard (a
    // spreadsheet takes it as cells). Rows in the order given; a tab or line break inside a value
    // becomes a blank.
    // `standard`: every reading in its standard written form (standardField).
    QString rowsAsText(const QList<int>& rows, bool standard = false) const;

private:
    void resolveFields();

    const Dataset* m_dataset;
    std::vector<GridColumn> m_columns;
    std::vector<int> m_fieldIndex;
};

}  // namespace telvora
