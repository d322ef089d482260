// DraftGridModel: the draft table as the editor's grid shows it: twelve editable columns, the Zhuyin
// columns in the annotation font. An edit that changes a row's line or position moves the row at once;
// rowMoved tells the view where it went.
#pragma once

#include "draft_table.h"

#include <QAbstractTableModel>
#include <QFont>

namespace telvora {

class DraftGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DraftGridModel(DraftTable& table, QFont zhuyinFont, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    DraftField fieldOf(int column) const;
    int columnOf(DraftField field) const;  // -1 when not shown

    // Replaces a whole record (operations of the editing tab); returns its new row.
    int replaceRecord(int row, const DraftRecord& record);
    // The table changed under the model (import, clear, load).
    void reload();

signals:
    void rowMoved(int from, int to);
    // A cell was typed into; `before` is the table as it was.
    void edited(const DraftTable& before);

private:
    DraftTable& m_table;
    QFont m_zhuyinFont;
};

}  // namespace telvora
