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
#include <optional>
#include <vector>

namespace telvora {

// The loaded rows, column by column: each column is one text buffer with the end offset of every row's
// value, so a dictionary of 100,000 readings costs two allocations per column instead of one per cell.
// NULL reads as empty text. Shared between datasets; indexes are built lazily on first use.
class RowTable {
public:
    class Builder {
    public:
        explicit Builder(QStringList fields);
        // Values are appended row by row, field by field, in field order.
        void append(QStringView value);
        std::shared_ptr<const RowTable> finish();

    private:
        std::shared_ptr<RowTable> m_table;
        size_t m_next = 0;
    };

    const QStringList& fields() const { return m_fields; }
    int rowCount() const { return m_rowCount; }
    QStringView value(int row, int field) const {
        const Column& c = m_columns[field];
        const quint32 begin = row ? c.ends[row - 1] : 0;
        return QStringView(c.text).mid(begin, c.ends[row] - begin);
    }

    // Rows sorted by the field's text (ties in row order).
    const std::vector<int>& sortedBy(int field) const;
    // Rows sorted by the field's text read backwards, with those reversed texts in the same order.
    struct SuffixIndex {
        std::vector<int> rows;
        std::vector<QString> reversed;
    };
    const SuffixIndex& sortedBySuffix(int field) const;

private:
    struct Column {
        QString text;
        std::vector<quint32> ends;
    };
    RowTable() = default;

    QStringList m_fields;
    std::vector<Column> m_columns;
    int m_rowCount = 0;
    mutable std::vector<std::unique_ptr<std::vector<int>>> m_sorted;
    mutable std::vector<std::unique_ptr<SuffixIndex>> m_suffix;
};

class Dataset {
public:
    Dataset() = default;
    explicit Dataset(std::shared_ptr<const RowTable> table);

    bool isOpen() const { return m_table != nullptr; }
    const QStringList& fields() const;
    // Column number of a field name compared without regard to case, or -1.
    int fieldIndex(QStringView name) const;

    // Visible rows, in database order.
    int size() const { return static_cast<int>(m_visible.size()); }
    bool isEmpty() const { return m_visible.empty(); }
    // Text of a visible row's field; an unknown field gives empty text. Valid while the dataset lives.
    QStringView value(int visibleRow, QStringView field) const;
    QStringView value(int visibleRow, int field) const;
    // Position of a visible row among all the query's rows.
    int sourceRow(int visibleRow) const { return m_visible[visibleRow]; }

    // Replaces the filter and applies it. An expression that cannot be parsed leaves the previous
    // filter in force and returns the error text.
    std::optional<QString> setFilter(const QString& expression, filter::Options options = {});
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
