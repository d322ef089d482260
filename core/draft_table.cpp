/*
 * Implements the draft record and table. Record values go in and out as QVariant: number fields
 * are parsed into floats, text fields are cut to their width, and unset numbers become invalid
 * variants. DraftTable keeps a vector sorted by (LineNo, No). Every insert goes through
 * upper_bound, so equal keys keep their order of arrival, and replace either updates in place or
 * erases and re-inserts. importLine clears one line and inserts one record per position. The
 * examples come from literals and a TSV resource.
 */
#include "draft_table.h"

#include "comma_list.h"
#include "text_conversion.h"
#include "tsv_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace telvora {
namespace {

// name is the draft files' field name; width is the text cut applied by setValue.
struct FieldInfo {
    const char* name;
    int width;  // characters; 0 for numbers
};
// The order must match DraftField, because draftFieldWidth and draftFieldNames index this array by
// the enum's value.
constexpr FieldInfo kFields[kDraftFieldCount] = {
    {"LineNo", 0}, {"No", 0},        {"HanWord", 10}, {"Spell_P", 10},       {"TaiLo", 12},   {"TimeSeq", 12},
    {"Color", 12}, {"rander_x", 0},  {"rander_y", 0}, {"Modified_tone", 1},  {"TaiLo0", 12},  {"Spell_P0", 10},
    {"Spell_P0_Han", 10}, {"Hong5Se3", 0}, {"PoemRhyme2", 30}, {"Tone", 2},
};

// The pairs compare line first, then position: (1, 8) sorts before (2, 1). An unset number counts
// as minus infinity, so it sorts ahead of every set one.
bool before(const DraftRecord& a, const DraftRecord& b) {
    // Unset numbers sort first, as null values do in an index.
    const auto key = [](const DraftRecord& r) {
        return std::pair(r.LineNo.value_or(-std::numeric_limits<float>::infinity()),
                         r.No.value_or(-std::numeric_limits<float>::infinity()));
    };
    // This is a strict ordering: equal keys compare false both ways, which lets upper_bound place
    // a newcomer after its equals.
    return key(a) < key(b);
}

}  // namespace

std::optional<float> parseDraftNumber(QStringView text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    // The bound check keeps the float cast in range. For example, "1e39", "nan", "inf" and "" give
    // nothing, while " 3.5 " gives 3.5.
    if (!ok || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return float(d);
}

int hong5Se3Of(float value) { return static_cast<int>(std::clamp(value, -128.0f, 127.0f)); }

const QStringList& draftFieldNames() {
    // Built once, on the first call, from kFields.
    static const QStringList names = [] {
        QStringList n;
        for (const FieldInfo& f : kFields) n << QString::fromLatin1(f.name);
        return n;
    }();
    return names;
}

int draftFieldWidth(DraftField field) { return kFields[static_cast<int>(field)].width; }

QVariant DraftRecord::value(DraftField field) const {
    const auto number = [](const std::optional<float>& v) { return v ? QVariant(double(*v)) : QVariant(); };
    switch (field) {
    case DraftField::LineNo: return number(LineNo);
    case DraftField::No: return number(No);
    case DraftField::HanWord: return HanWord;
    case DraftField::Spell_P: return Spell_P;
    case DraftField::TaiLo: return TaiLo;
    case DraftField::TimeSeq: return TimeSeq;
    case DraftField::Color: return Color;
    case DraftField::rander_x: return number(rander_x);
    case DraftField::rander_y: return number(rander_y);
    case DraftField::Modified_tone: return Modified_tone;
    case DraftField::TaiLo0: return TaiLo0;
    case DraftField::Spell_P0: return Spell_P0;
    case DraftField::Spell_P0_Han: return Spell_P0_Han;
    case DraftField::Hong5Se3: return Hong5Se3 ? QVariant(*Hong5Se3) : QVariant();
    case DraftField::PoemRhyme2: return PoemRhyme2;
    case DraftField::Tone: return Tone;
    }
    // Reached only for a value outside the enum's cases, which gives an invalid QVariant.
    return {};
}

void DraftRecord::setValue(DraftField field, const QVariant& value) {
    // This is deferred so that only the number fields parse the text.
    const auto number = [&] { return parseDraftNumber(value.toString()); };
    // A width of 0 passes -1, and left(-1) keeps the whole string. Otherwise the text is cut:
    // "YES" stored into Modified_tone (width 1) becomes "Y".
    const QString text = value.toString().left(draftFieldWidth(field) ? draftFieldWidth(field) : -1);
    switch (field) {
    case DraftField::LineNo: LineNo = number(); break;
    case DraftField::No: No = number(); break;
    case DraftField::HanWord: HanWord = text; break;
    case DraftField::Spell_P: Spell_P = text; break;
    case DraftField::TaiLo: TaiLo = text; break;
    case DraftField::TimeSeq: TimeSeq = text; break;
    case DraftField::Color: Color = text; break;
    case DraftField::rander_x: rander_x = number(); break;
    case DraftField::rander_y: rander_y = number(); break;
    case DraftField::Modified_tone: Modified_tone = text; break;
    case DraftField::TaiLo0: TaiLo0 = text; break;
    case DraftField::Spell_P0: Spell_P0 = text; break;
    case DraftField::Spell_P0_Han: Spell_P0_Han = text; break;
    case DraftField::Hong5Se3: {
        const std::optional<float> n = number();
        // "200" stores 127; empty or unreadable text unsets the field.
        Hong5Se3 = n ? std::optional<int>(hong5Se3Of(*n)) : std::nullopt;
        break;
    }
    case DraftField::PoemRhyme2: PoemRhyme2 = text; break;
    case DraftField::Tone: Tone = text; break;
    }
}

int DraftTable::placeOf(const DraftRecord& record) const {
    // The index is the first row whose key is greater than the record's, so it comes after every
    // row with the same key.
    return static_cast<int>(std::upper_bound(m_rows.begin(), m_rows.end(), record, before) - m_rows.begin());
}

int DraftTable::insert(DraftRecord record) {
    const int at = placeOf(record);
    m_rows.insert(m_rows.begin() + at, std::move(record));
    return at;
}

int DraftTable::replace(int row, DraftRecord record) {
    // row must be a valid index; it is not checked.
    DraftRecord& current = m_rows[row];
    // With the same key the old place is still correct, so the record is swapped in without
    // moving.
    if (record.LineNo == current.LineNo && record.No == current.No) {
        current = std::move(record);
        return row;
    }
    // The old copy is erased first so that placeOf works on the other rows. In the tests, row 0
    // renumbered to 2/3.5 ends at index 3.
    m_rows.erase(m_rows.begin() + row);
    return insert(std::move(record));
}

int DraftTable::removeLine(float lineNo) {
    const auto gone = std::remove_if(m_rows.begin(), m_rows.end(),
                                     [&](const DraftRecord& r) { return r.LineNo && *r.LineNo == lineNo; });
    // remove_if has moved the kept rows to the front, so the tail past `gone` is what gets
    // deleted.
    const int count = static_cast<int>(m_rows.end() - gone);
    m_rows.erase(gone, m_rows.end());
    return count;
}

QStringList positionsOf(const QString& hanLine) {
    QStringList out = characters(hanLine);
    // Only the ASCII blank is dropped. The tests show a character outside the BMP coming through
    // as one entry.
    out.removeAll(QStringLiteral(" "));
    return out;
}

std::optional<int> parseLineNumber(const QString& text) {
    bool ok = false;
    // toInt accepts only whole numbers with optional surrounding blanks, so "3.5", "1e2" and ""
    // give nothing.
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

void importLine(DraftTable& table, int lineNo, const QString& hanLine, const QString& zhuyinLine,
                const QString& tailoLine) {
    // The line is cleared first, so a re-import replaces it and leaves other lines alone.
    table.removeLine(float(lineNo));
    const QStringList z = splitCommaList(zhuyinLine);
    const QStringList t = splitCommaList(tailoLine);
    // k is the 1-based position within the line.
    int k = 0;
    for (const QString& c : positionsOf(hanLine)) {
        ++k;
        DraftRecord r;
        r.LineNo = float(lineNo);
        r.No = float(k);
        r.HanWord = c;
        // The Tâi-lô list decides. With Tâi-lô "x,y" and Zhuyin "a", position 1 gets a and x,
        // position 2 gets only y, and position 3 gets neither.
        if (t.size() >= k) {
            r.Spell_P = k <= z.size() ? z[k - 1] : QString();  // a shorter Zhuyin list leaves it empty
            r.TaiLo = t[k - 1];
        } else {
            r.Spell_P = r.TaiLo = QStringLiteral("");
        }
        r.TimeSeq = r.Color = QStringLiteral("");
        table.insert(std::move(r));
    }
}

ExampleLine exampleLine() {
    return {QStringLiteral("1"), QStringLiteral("台語文注音一二三"),
            QStringLiteral("ㄉㄞˊ,ㆣㄧˋ, ㆠㄨㄣˊ, ㄗㄨ└, ㄧㆬ, ㄐㄧ") + QChar(0xF6F1) + QStringLiteral(", ㄌㆭ├, ㄙㆰ"),
            QStringLiteral("tai5,gi2,bun5,tsu3,im1, tsit8,lng7,sam1")};
}

std::vector<DraftRecord> examplePassage() {
    std::vector<DraftRecord> rows;
    // Rows are read six cells at a time and kept in file order rather than sorted through a
    // DraftTable. A cell that is not a number reads as 0 through toFloat. The Zhuyin cell passes
    // through unescapeCodePoints.
    for (const QStringList& cells : readTable(QStringLiteral(":/telvora/example_passage.tsv"), 6)) {
        DraftRecord r;
        r.LineNo = cells[0].toFloat();
        r.No = cells[1].toFloat();
        r.HanWord = cells[2];
        r.Spell_P = unescapeCodePoints(cells[3]);
        r.TaiLo = cells[4];
        r.TimeSeq = QStringLiteral("");
        r.Color = cells[5];
        rows.push_back(std::move(r));
    }
    return rows;
}

const QStringList& draftColourNames() {
    // The empty first name leaves a cell with no colour.
    static const QStringList names = {"",       "Black",  "DimGray", "Gray", "LightGray", "White",
                                      "Maroon", "Green",  "Olive",   "Navy", "Purple",    "Teal",
                                      "Red",    "Lime",   "Yellow",  "Blue", "Fuchsia",   "Aqua"};
    return names;
}

}  // namespace telvora
