/*
 * Builds a small unsorted table and checks three things: the index-backed filter matches a plain
 * scan row for row, the comparison option is honoured, and a bad filter leaves the dataset as it
 * was.
 */
#include "dataset.h"

#include <gtest/gtest.h>

using namespace telvora;

namespace {

// Repeated words and readings, an empty row, a literal "*" and an apostrophe give the edge cases
// for the index ranges.
std::shared_ptr<const RowTable> makeTable() {
    // HanWord, HanSpell, Ptype in "database order" (deliberately unsorted).
    const char* rows[][3] = {
        {"東", "tong1", "通"},  {"八", "pat4", "文"},   {"東", "tang1", "白"}, {"安", "an1", "通"},
        {"寒", "han5", "文"},   {"官", "kuan1", "文"},  {"山", "san1", "白"},  {"東西", "tang1", "白"},
        {"*", "x1", "通"},      {"o'", "o'a1", "通"},   {"安", "uann1", "白2"}, {"", "", "通"},
    };
    RowTable::Builder builder({"HanWord", "HanSpell", "Ptype"});
    for (const auto& r : rows)
        for (const char* value : r) builder.append(QString::fromUtf8(value));
    return builder.finish();
}

// Evaluates every row with no index. This is the reference result.
std::vector<int> scan(const RowTable& t, const QString& expr, filter::Options o = {}) {
    auto tree = filter::parse(expr, t.fields(), o).tree;
    std::vector<int> out;
    for (int r = 0; r < t.rowCount(); ++r)
        if (filter::evaluate(*tree, [&](int f) { return t.value(r, f); })) out.push_back(r);
    return out;
}

}  // namespace

// The index-backed filter must show exactly the rows, in exactly the order, of a plain scan.
TEST(Dataset, IndexedFilteringMatchesAFullScanInDatabaseOrder) {
    auto table = makeTable();
    Dataset ds(table);
    // Covers the following: equals and begins-with; a Like with one wildcard at either end or
    // none; a Like with two wildcards; an AND whose first part is indexable; and an OR, which must
    // fall back to a scan.
    const char* exprs[] = {
        "HanWord ='東*'", "HanWord ='東'", "HanWord ='*'", "HanWord ='安*'", "HanWord ='x*'",
        "[HanSpell] like '%an1'", "[HanSpell] like '%1'", "[HanSpell] like 't%'", "[HanSpell] like 'tang1'",
        "HanSpell ='t*'AND ([Ptype] like '%通%' or [Ptype] like '%白%')",
        "[HanSpell] like '%an1'AND ([Ptype] like '%通%' or [Ptype] like '%文%')",
        "HanSpell ='o''*'", "Ptype ='白*' or HanWord ='東'", "HanWord ='東' AND HanSpell ='tang1'",
    };
    for (const char* e : exprs) {
        const QString expr = QString::fromUtf8(e);
        ASSERT_EQ(ds.setFilter(expr), std::nullopt) << e;
        std::vector<int> shown;
        for (int i = 0; i < ds.size(); ++i) shown.push_back(ds.sourceRow(i));
        EXPECT_EQ(shown, scan(*table, expr)) << e;
    }
}

TEST(Dataset, ExactComparisonWhenPartialCompareIsOff) {
    Dataset ds(makeTable());
    // With the option off, "*" is literal text, so only the row whose HanWord is "*" matches.
    ASSERT_EQ(ds.setFilter(QStringLiteral("HanWord ='*'"), {false}), std::nullopt);
    ASSERT_EQ(ds.size(), 1);
    EXPECT_EQ(ds.value(0, u"HanSpell"), u"x1");
    ASSERT_EQ(ds.setFilter(QStringLiteral("HanWord ='東'"), {false}), std::nullopt);
    EXPECT_EQ(ds.size(), 2);
}

TEST(Dataset, ABadFilterKeepsThePreviousOneAndSaysWhy) {
    Dataset ds(makeTable());
    ASSERT_EQ(ds.setFilter(QStringLiteral("HanWord ='東*'")), std::nullopt);
    EXPECT_EQ(ds.size(), 3);
    // The missing closing quote is a parse error. The 3 rows and the filter text stay as they
    // were.
    EXPECT_TRUE(ds.setFilter(QStringLiteral("HanWord ='東")).has_value());
    EXPECT_EQ(ds.size(), 3);
    EXPECT_EQ(ds.filterText(), u"HanWord ='東*'");
    ds.clearFilter();
    // Clearing brings back all 12 rows.
    EXPECT_EQ(ds.size(), 12);
    EXPECT_EQ(ds.fieldIndex(u"hanspell"), 1);
    EXPECT_TRUE(ds.value(0, u"NoSuchField").isEmpty());
}
