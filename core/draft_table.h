// The editor's draft table: one record per character position of a passage, sixteen fields in a fixed
// order, always kept ordered by LineNo then No (rows with equal numbers keep their order of arrival).
// Also the editing operations on whole lines (clear, import) and the built-in examples.
// In memory only; draft files read and write it elsewhere.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace telvora {

enum class DraftField {
    // The draft files' field names, kept as they are spelled there ("rander_x" included).
    LineNo, No, HanWord, Spell_P, TaiLo, TimeSeq, Color, rander_x, rander_y,
    Modified_tone, TaiLo0, Spell_P0, Spell_P0_Han, Hong5Se3, PoemRhyme2, Tone,
};
inline constexpr int kDraftFieldCount = 16;

// A number field read from text: a finite number within the range of the stored single-precision
// float, or nothing (empty, not a number, NaN, infinite or too large).
std::optional<float> parseDraftNumber(QStringView text);
// The stored Hong5Se3 is an 8-bit signed number: values beyond it are clamped, a fraction is cut off.
int hong5Se3Of(float value);

// Field names in record order, and the widths of the text fields (longer values are cut).
const QStringList& draftFieldNames();
int draftFieldWidth(DraftField field);  // 0 for numbers

struct DraftRecord {
    std::optional<float> LineNo, No;
    QString HanWord, Spell_P, TaiLo, TimeSeq, Color;
    std::optional<float> rander_x, rander_y;
    QString Modified_tone, TaiLo0, Spell_P0, Spell_P0_Han;
    std::optional<int> Hong5Se3;  // 8-bit signed
    QString PoemRhyme2, Tone;

    // Unset fields give an invalid QVariant.
    QVariant value(DraftField field) const;
    // Text for numbers is read as a number; an unreadable or empty number unsets the field.
    void setValue(DraftField field, const QVariant& value);
    bool operator==(const DraftRecord&) const = default;
};

class DraftTable {
public:
    int size() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const DraftRecord& at(int row) const { return m_rows[row]; }
    const std::vector<DraftRecord>& rows() const { return m_rows; }

    // Inserts at the place its numbers give; returns its index.
    int insert(DraftRecord record);
    // Replaces a row and moves it to the place its numbers give; returns its new index. A row whose
    // numbers did not change stays where it is.
    int replace(int row, DraftRecord record);
    void clear() { m_rows.clear(); }
    // Deletes the rows of one line; returns how many.
    int removeLine(float lineNo);
    bool operator==(const DraftTable&) const = default;

private:
    int placeOf(const DraftRecord& record) const;
    std::vector<DraftRecord> m_rows;
};

// The characters of a Han line that take a position: a blank takes none, a character outside the BMP
// is one (the line import and draft files alike).
QStringList positionsOf(const QString& hanLine);

// The line number typed into the line-number edit, or nothing when it is not a whole number.
std::optional<int> parseLineNumber(const QString& text);

// Import of one passage line: the rows of line `lineNo` are replaced by one row per character of
// `hanLine` (a blank takes no position; a character outside the BMP is one position), with the k-th
// Zhuyin and Tâi-lô entries when the Tâi-lô list has at least k entries.
void importLine(DraftTable& table, int lineNo, const QString& hanLine, const QString& zhuyinLine,
                const QString& tailoLine);

// The example line of the editing tab's line edits.
struct ExampleLine {
    QString lineNo, han, zhuyin, tailo;
};
ExampleLine exampleLine();

// The example passage: a regulated verse of nine lines of eight positions (72 rows).
std::vector<DraftRecord> examplePassage();

// Colour names of the grid's pick list, the empty name first.
const QStringList& draftColourNames();

}  // namespace telvora
