/*
 * RowTable holds a query's rows column by column, filled by its Builder. It builds sorted and
 * suffix-sorted row indexes per field on first request. Dataset keeps a list of visible row
 * numbers over a shared RowTable. setFilter parses the expression and picks at most one indexable
 * condition from the top-level AND chain. It marks that condition's candidate rows in a bitmap,
 * then evaluates the full expression on each candidate in row order. Without such a condition
 * every row is evaluated.
 */
#include "dataset.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>

namespace telvora {
namespace {

// Reverses UTF-16 code units. Values and keys are reversed the same way, so an ends-with test
// becomes a begins-with test on reversed text.
QString reversedText(QStringView s) {
    QString r(s.size(), Qt::Uninitialized);
    std::reverse_copy(s.cbegin(), s.cend(), r.begin());
    return r;
}

// A condition an index can answer: the rows whose field equals, begins with or ends with `text`.
struct IndexedCondition {
    enum Kind { Exact, Prefix, Suffix } kind;
    int field;
    QString text;
};

std::optional<IndexedCondition> indexable(const filter::Condition& c) {
    switch (c.kind) {
    case filter::Condition::Equals: return IndexedCondition{IndexedCondition::Exact, c.field, c.text};
    case filter::Condition::Prefix:
        if (c.text.isEmpty()) return std::nullopt;  // matches every row: nothing to narrow
        return IndexedCondition{IndexedCondition::Prefix, c.field, c.text};
    case filter::Condition::Like: {
        const qsizetype wild = c.text.count(u'%');
        if (wild == 0) return IndexedCondition{IndexedCondition::Exact, c.field, c.text};
        // The text "%" alone matches everything, and two or more wildcards (e.g. "%通%") cannot be
        // answered from one sorted order. Both fall back to a scan.
        if (wild != 1 || c.text.size() == 1) return std::nullopt;
        // "%an1" becomes Suffix "an1", and "t%" below becomes Prefix "t".
        if (c.text.startsWith(u'%')) return IndexedCondition{IndexedCondition::Suffix, c.field, c.text.mid(1)};
        if (c.text.endsWith(u'%')) return IndexedCondition{IndexedCondition::Prefix, c.field, c.text.chopped(1)};
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// The first condition of the top-level AND chain that an index answers. Every visible row must
// satisfy it, so its rows are the candidates for the full expression.
std::optional<IndexedCondition> plan(const filter::Node& node) {
    // Only a leaf or an AND is searched. Under an OR, a row could match through another branch, so
    // no single condition narrows the rows.
    if (node.type == filter::Node::Leaf) return indexable(node.condition);
    if (node.type == filter::Node::And) {
        for (const filter::Node& child : node.children)
            if (auto c = plan(child)) return c;
    }
    return std::nullopt;
}

}  // namespace

RowTable::Builder::Builder(QStringList fields) : m_table(new RowTable) {
    m_table->m_columns.resize(fields.size());
    m_table->m_fields = std::move(fields);
}

// m_next cycles over the columns, so each value goes to the next field and wraps to field 0 after
// the last one.
void RowTable::Builder::append(QStringView value) {
    Column& c = m_table->m_columns[m_next];
    c.text += value;
    c.ends.push_back(static_cast<quint32>(c.text.size()));
    if (++m_next == m_table->m_columns.size()) m_next = 0;
}

std::shared_ptr<const RowTable> RowTable::Builder::finish() {
    RowTable& t = *m_table;
    // The row count is the number of values the last column received. With 3 fields and 7 values
    // appended, that is 2 rows. The first column then holds 3 ends, and the resize cuts it to 2.
    t.m_rowCount = t.m_columns.empty() ? 0 : static_cast<int>(t.m_columns.back().ends.size());
    for (Column& c : t.m_columns) {
        c.ends.resize(t.m_rowCount, c.ends.empty() ? 0 : c.ends.back());  // a partly appended last row
        c.text.squeeze();
        c.ends.shrink_to_fit();
    }
    // One empty index slot per column. They are mutable so a const table can fill them on first
    // use.
    t.m_sorted.resize(t.m_columns.size());
    t.m_suffix.resize(t.m_columns.size());
    return std::move(m_table);
}

const std::vector<int>& RowTable::sortedBy(int field) const {
    auto& slot = m_sorted[field];
    if (!slot) {
        auto rows = std::make_unique<std::vector<int>>(m_rowCount);
        std::iota(rows->begin(), rows->end(), 0);
        // stable_sort keeps equal values in row order. QStringView's < compares UTF-16 code units,
        // the same order lower_bound uses in setFilter.
        std::stable_sort(rows->begin(), rows->end(), [&](int a, int b) { return value(a, field) < value(b, field); });
        slot = std::move(rows);
    }
    return *slot;
}

const RowTable::SuffixIndex& RowTable::sortedBySuffix(int field) const {
    auto& slot = m_suffix[field];
    if (!slot) {
        auto index = std::make_unique<SuffixIndex>();
        // Each value is reversed once before sorting, not inside the comparator.
        std::vector<QString> reversed(m_rowCount);
        for (int r = 0; r < m_rowCount; ++r) reversed[r] = reversedText(value(r, field));
        index->rows.resize(m_rowCount);
        std::iota(index->rows.begin(), index->rows.end(), 0);
        std::stable_sort(index->rows.begin(), index->rows.end(),
                         [&](int a, int b) { return reversed[a] < reversed[b]; });
        index->reversed.reserve(m_rowCount);
        // The reversed texts are stored in sorted order, parallel to `rows`, so lower_bound can
        // search them directly.
        for (int r : index->rows) index->reversed.push_back(std::move(reversed[r]));
        slot = std::move(index);
    }
    return *slot;
}

Dataset::Dataset(std::shared_ptr<const RowTable> table) : m_table(std::move(table)) { showAll(); }

const QStringList& Dataset::fields() const {
    static const QStringList none;
    // A dataset with no table gives a shared empty list.
    return m_table ? m_table->fields() : none;
}

int Dataset::fieldIndex(QStringView name) const {
    const QStringList& f = fields();
    for (int i = 0; i < f.size(); ++i)
        if (f[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringView Dataset::value(int visibleRow, QStringView field) const {
    const int f = fieldIndex(field);
    return f < 0 ? QStringView() : value(visibleRow, f);
}

QStringView Dataset::value(int visibleRow, int field) const {
    return m_table->value(m_visible[visibleRow], field);
}

void Dataset::showAll() {
    m_visible.resize(totalRows());
    std::iota(m_visible.begin(), m_visible.end(), 0);
}

void Dataset::clearFilter() {
    m_filterText.clear();
    showAll();
}

std::optional<QString> Dataset::setFilter(const QString& expression, filter::Options options) {
    if (!m_table) return QStringLiteral("The query is not open");
    filter::ParseResult parsed = filter::parse(expression, m_table->fields(), options);
    // A parse error returns before m_filterText or m_visible change, so the previous filter stays
    // in force.
    if (!parsed.tree) return parsed.error;
    m_filterText = expression;

    const RowTable& t = *m_table;
    const filter::Node& tree = *parsed.tree;
    // fieldValue(r) gives the callable that evaluate uses to read row r's fields by column number.
    const auto fieldValue = [&t](int row) {
        return [&t, row](int field) { return t.value(row, field); };
    };
    m_visible.clear();

    const std::optional<IndexedCondition> cond = plan(tree);
    if (!cond) {
        for (int r = 0; r < t.rowCount(); ++r)
            if (filter::evaluate(tree, fieldValue(r))) m_visible.push_back(r);
        return std::nullopt;
    }

    // Candidates from the index, marked in a bitmap so they come out again in database order.
    std::vector<uint64_t> marks((t.rowCount() + 63) / 64, 0);
    // Row r sets bit r&63 of word r>>6. Row 70, for example, sets bit 6 of word 1.
    const auto mark = [&marks](int r) { marks[r >> 6] |= uint64_t(1) << (r & 63); };
    if (cond->kind == IndexedCondition::Suffix) {
        const RowTable::SuffixIndex& index = t.sortedBySuffix(cond->field);
        const QString key = reversedText(cond->text);
        // For "%an1" the key is "1na". Every value ending in "an1", once reversed, begins with
        // "1na", so all such values form one run starting at lower_bound.
        auto it = std::lower_bound(index.reversed.begin(), index.reversed.end(), key);
        for (; it != index.reversed.end() && it->startsWith(key); ++it)
            mark(index.rows[it - index.reversed.begin()]);
    } else {
        const std::vector<int>& rows = t.sortedBy(cond->field);
        const int f = cond->field;
        // lower_bound runs over row numbers by comparing their values. Equal values, and values
        // sharing a prefix, sit next to each other in sort order, so the scan stops at the first
        // row that does not match.
        auto it = std::lower_bound(rows.begin(), rows.end(), cond->text,
                                   [&](int row, const QString& key) { return t.value(row, f) < key; });
        const bool exact = cond->kind == IndexedCondition::Exact;
        for (; it != rows.end(); ++it) {
            const QStringView v = t.value(*it, f);
            if (exact ? v != cond->text : !v.startsWith(cond->text)) break;
            mark(*it);
        }
    }
    for (size_t w = 0; w < marks.size(); ++w) {
        // bits &= bits - 1 clears the lowest set bit, and countr_zero gives its position, so rows
        // come out in ascending order. The full expression is still evaluated, because the indexed
        // condition is only one part of it.
        for (uint64_t bits = marks[w]; bits; bits &= bits - 1) {
            const int r = static_cast<int>(w * 64 + std::countr_zero(bits));
            if (filter::evaluate(tree, fieldValue(r))) m_visible.push_back(r);
        }
    }
    return std::nullopt;
}

}  // namespace telvora
