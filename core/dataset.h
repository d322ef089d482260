// Dataset: the rows of one dictionary query held in memory, read-only, in the order the database
// returned them, with a filter expression narrowing which rows are visible. Filtering never goes back
// to the database: a condition on a field that begins with, equals or ends with a text is answered from
// a sorted index built on first use, so its cost follows the number of matching rows, not the size of
// the dictionary. Datasets opened with the same SQL text share their rows (see DictionaryConnection).
#pragma once

#include "filter_expr.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace telvora {

// The loaded rows, column by column. Shared between datasets; indexes are built lazily.
class RowTable {
public:
    RowTable(QStringList fields, std::vector<std::vector<QString>> columns);

    const QStringList& fields() const { return m_fields; }
    int rowCount() const { return m_rowCount; }
    const QString& value(int row, int field) const { return m_columns[field][row]; }

    // Rows sorted by the field's text (ties in row order).
    const std::vector<int>& sortedBy(int field) const;
    // Rows sorted by the field's text read backwards, with those reversed texts in the same order.
    struct SuffixIndex {
        std::vector<int> rows;
        std::vector<QString> reversed;
    };
    const SuffixIndex& sortedBySuffix(int field) const;

private:
    QStringList m_fields;
    std::vector<std::vector<QString>> m_columns;
    int m_rowCount = 0;
    mutable std::vector<std::unique_ptr<std::vector<int>>> m_sorted;
    mutable std::vector<std::unique_ptr<SuffixIndex>> m_suffix;
};

class Dataset {
public:
    Dataset() = default;
    explicit Dataset(std::shared_ptr<const RowTable> table);

    const QStringList& fields() const;
    // Column number of a field name compared without regard to case, or -1.
    int fieldIndex(QStringView name) const;

    // Visible rows, in database order.
    int size() const { return static_cast<int>(m_visible.size()); }
    bool isEmpty() const { return m_visible.empty(); }
    // Text of a visible row's field; an unknown field gives empty text.
    QString value(int visibleRow, QStringView field) const;
    const QString& value(int visibleRow, int field) const;

    // Replaces the filter and applies it. An expression that cannot be parsed leaves the previous
    // filter in force and returns the error text; an empty string means success.
    QString setFilter(const QString& expression, filter::Options options = {});
    void clearFilter();
    const QString& filterText() const { return m_filterText; }

    int totalRows() const { return m_table ? m_table->rowCount() : 0; }

private:
    void showAll();

    std::shared_ptr<const RowTable> m_table;
    std::vector<int> m_visible;
    QString m_filterText;
};

}  // namespace telvora
