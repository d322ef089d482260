// Filter language: any text either parses or gives an error message; a filter that parses selects
// through the dataset's indexes exactly the rows a plain evaluation of every row selects.
#include "dataset.h"
#include "filter_expr.h"
#include "fuzz_support.h"

#include <QString>

using namespace telvora;

namespace {

// Builds a fixed table of nine rows with odd cases for the parser and the indexes to disagree on:
// two readings of one character, values holding *, % and ', an all-empty row and a two-character
// word.
std::shared_ptr<const RowTable> sampleRows() {
    RowTable::Builder b({"HanWord", "HanSpell", "Ptype", "PoemRhyme"});
    const char* rows[][4] = {
        {"東", "tong1", "文", "上平一東"}, {"東", "tang1", "白", "上平一東"},  {"同", "tong5", "通", "上平一東"},
        {"白", "pik8", "文", "入聲十一陌"}, {"白", "peh8", "白", "入聲十一陌"}, {"", "", "", ""},
        {"a*", "an1", "今", "%"},          {"'", "a_n1", "古", "上平"},        {"東西", "tang1-sai1", "白", ""},
    };
    // Values are appended row by row, four per row, in the order of the field names.
    for (const auto& row : rows)
        for (const char* v : row) b.append(QString::fromUtf8(v));
    return b.finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The table is built once and shared by every input, since it never changes.
    static const std::shared_ptr<const RowTable> table = sampleRows();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // Each input is tried with partial both on and off.
    for (const bool partial : {true, false}) {
        const filter::Options options{partial};
        const filter::ParseResult parsed = filter::parse(text, table->fields(), options);
        FUZZ_CHECK(parsed.tree.has_value() == parsed.error.isEmpty());
        Dataset dataset(table);
        const std::optional<QString> error = dataset.setFilter(text, options);
        // The dataset must refuse exactly the texts the parser refuses.
        FUZZ_CHECK(!error == parsed.tree.has_value());
        if (!parsed.tree) continue;
        std::vector<int> expected;
        // The tree is evaluated on each row in turn, in row order, so the dataset's visible rows
        // must match in both content and order.
        for (int row = 0; row < table->rowCount(); ++row)
            if (filter::evaluate(*parsed.tree, [&](int field) { return table->value(row, field); })) expected.push_back(row);
        std::vector<int> visible;
        for (int i = 0; i < dataset.size(); ++i) visible.push_back(dataset.sourceRow(i));
        FUZZ_CHECK(visible == expected);
    }
    return 0;
}
