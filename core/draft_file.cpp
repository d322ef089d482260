/*
 * Writes and reads draft files. writeDraft turns a Draft into header lines, then one line group
 * per run of rows sharing a LineNo: a line of characters followed by one comma list per field.
 * readDraft decodes the bytes, splits them into lines, reads the header and hands each fixed-size
 * slice of lines to readLineGroup, which turns character positions into DraftRecords. The first
 * bad item returns a DraftReadError. The Draft being built is returned only after every group has
 * been read.
 */
#include "draft_file.h"

#include "comma_list.h"
#include "text_conversion.h"
#include "user_texts.h"

#include <QStringDecoder>
#include <cmath>

namespace telvora {
namespace {

// A current group is the characters line plus 13 item lines. A 2015/11/12 group stops after
// TimeSeq, giving 1 + 6 lines.
constexpr int kGroupLines = 14, kOldGroupLines = 7;

QString joinItems(const QStringList& items) {
    QStringList quoted;
    for (const QString& i : items) quoted << quoteCommaEntry(i);
    return quoted.join(u',');
}

// A group line: every item followed by a comma.
QString groupLine(const QStringList& items) {
    // The trailing comma means n items read back as n+1, the last one empty: {"a","b"} is written
    // "a,b,". The reader only indexes the first n.
    QString line;
    for (const QString& i : items) line += quoteCommaEntry(i) + u',';
    return line;
}

// Positions are written as whole numbers: 35.4 becomes "35". An unset position becomes "0", so it
// reads back set to 0, not unset.
QString wholeNumber(const std::optional<float>& v) {
    return QString::number(v ? static_cast<long long>(std::lround(*v)) : 0);
}

// An empty item is an unset number; anything else must read as one.
std::optional<float> numberItem(const QString& item, bool* ok) {
    // A blank item leaves *ok as the caller set it, so callers start their flags at true.
    // parseDraftNumber decides what else counts as a number.
    if (item.trimmed().isEmpty()) return std::nullopt;
    const std::optional<float> n = parseDraftNumber(item);
    *ok = n.has_value();
    return n;
}

// A UTF-8 or UTF-16 byte-order mark is stripped and decides the encoding. Without one, the trials
// below run in order.
QString decode(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto decoder = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder(bytes.mid(2));
    }
    // No byte-order mark: UTF-8 when the bytes are valid UTF-8, else the Traditional Chinese Windows code
    // page (Big5) the older drafts were written in, else the system's.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder is stateless, so hasError reports on these bytes alone. Any invalid sequence
    // sends the bytes on to the next decoder.
    const QString asUtf8 = utf8(bytes);
    if (!utf8.hasError()) return asUtf8;
    // A codec looked up by name may be missing from the Qt build, so isValid is checked before its
    // output is used.
    QStringDecoder big5("Big5");
    if (big5.isValid()) {
        const QString text = big5(bytes);
        if (!big5.hasError()) return text;
    }
    return QString::fromLocal8Bit(bytes);
}

// CR LF and lone CR both become LF. One final line end is dropped, so "a\r\nb\r\n" gives [a, b]
// with no empty third line, while an empty remark line before it survives. Empty text gives no
// lines.
QStringList splitLines(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (t.endsWith(u'\n')) t.chop(1);
    return t.isEmpty() ? QStringList() : t.split(u'\n');
}

}  // namespace

// Drops the alpha byte and pads to six upper-case hex digits: 0xFF12345A gives "12345A", and
// 0xFF00000F gives "00000F".
QString colourItem(quint32 argb) {
    return QStringLiteral("%1").arg(argb & 0xFFFFFF, 6, 16, QChar(u'0')).toUpper();
}

std::optional<quint32> parseColourItem(const QString& item) {
    const QString t = item.trimmed();
    // Only the first six characters are read; anything after them is ignored. The result is always
    // opaque: "00FF00" gives 0xFF00FF00, and "00XX00" gives nothing.
    if (t.size() < 6) return std::nullopt;
    bool ok = false;
    const uint rgb = t.left(6).toUInt(&ok, 16);
    return ok ? std::optional<quint32>(0xFF000000u | rgb) : std::nullopt;
}

QByteArray writeDraft(const Draft& d) {
    const RenderSettings& s = d.settings;
    QStringList lines;
    lines << joinItems({QString::fromLatin1(kDraftVersion), s.vertical ? "1" : "0", colourItem(s.background),
                        QString::number(d.aaLevel), "test.mp3"});
    lines << joinItems({s.hanFont, colourItem(s.hanColor), s.yAdjust, s.xAdjust});
    lines << joinItems({s.zhuyinFont, colourItem(s.zhuyinColor), s.zhuyinGap, s.zhuyinMode});
    lines << joinItems({s.tailoFont, colourItem(s.tailoColor), s.tailoGap, s.tailoMode,
                        d.pingshuiNotation.value_or(false) ? "1" : "0"});
    lines << d.remark;

    const std::vector<DraftRecord>& rows = d.table.rows();
    for (size_t begin = 0; begin < rows.size();) {
        size_t end = begin + 1;
        while (end < rows.size() && rows[end].LineNo == rows[begin].LineNo) ++end;
        QString han;
        QStringList group[kGroupLines];
        for (size_t i = begin; i < end; ++i) {
            const DraftRecord& r = rows[i];
            const QString c = trimControls(r.HanWord);
            // An empty character is kept as an ideographic space, so every item column still lines
            // up with its character position.
            han += c.isEmpty() ? QStringLiteral("\u3000") : c;
            const QString items[] = {
                trimControls(r.Spell_P), trimControls(r.TaiLo), trimControls(r.Color), wholeNumber(r.rander_x),
                wholeNumber(r.rander_y), r.TimeSeq, trimControls(r.TaiLo0), trimControls(r.Spell_P0),
                trimControls(r.Spell_P0_Han), trimControls(r.PoemRhyme2), trimControls(r.Modified_tone),
                r.Hong5Se3 ? QString::number(*r.Hong5Se3) : QString(), trimControls(r.Tone)};
            for (int k = 0; k < 13; ++k) group[k + 1] << items[k];
        }
        lines << han;
        for (int k = 1; k < kGroupLines; ++k) lines << groupLine(group[k]);
        begin = end;
    }
    QByteArray out("\xEF\xBB\xBF");
    for (const QString& line : lines) out += line.toUtf8() + "\r\n";
    return out;
}

namespace {

// The lines of one line group, after its line of characters: one comma list each, one item per
// character. Version 1 drafts stop after TimeSeq.
enum GroupLine {
    kGroupHan = 0, kGroupZhuyin, kGroupTailo, kGroupColour, kGroupRenderX, kGroupRenderY, kGroupTimeSeq,
    kGroupTailo0, kGroupZhuyin0, kGroupZhuyin0Han, kGroupPoemRhyme2, kGroupModifiedTone, kGroupHong5Se3, kGroupTone,
};

// Writes *target only on success, so a bad colour leaves the setting as it was. The error quotes
// the item.
std::optional<DraftReadError> readColour(const QString& item, quint32* target) {
    const auto c = parseColourItem(item);
    if (!c) return DraftReadError{texts::notAColour(item)};
    *target = *c;
    return std::nullopt;
}

// The four header lines (direction, background, smoothing; then font, colour and two spacings of the
// characters, the Zhuyin and the Tâi-lô) and the remark line.
std::optional<DraftReadError> readHeader(const QStringList& lines, bool current, Draft& d) {
    // readDraft has already checked that there are at least five lines. value() turns a missing
    // item of a short header line into an empty string, which fails as a colour or an integer but
    // is accepted as a font or a spacing.
    RenderSettings& s = d.settings;
    const QStringList l1 = splitCommaList(lines[0], false), l2 = splitCommaList(lines[1], false),
                      l3 = splitCommaList(lines[2], false), l4 = splitCommaList(lines[3], false);
    s.vertical = l1.value(1) == u"1";
    if (auto e = readColour(l1.value(2), &s.background)) return e;
    bool ok = false;
    d.aaLevel = l1.value(3).trimmed().toInt(&ok);
    if (!ok) return DraftReadError{texts::notAnInteger(l1.value(3))};
    s.hanFont = l2.value(0);
    if (auto e = readColour(l2.value(1), &s.hanColor)) return e;
    s.yAdjust = l2.value(2);
    s.xAdjust = l2.value(3);
    s.zhuyinFont = l3.value(0);
    if (auto e = readColour(l3.value(1), &s.zhuyinColor)) return e;
    s.zhuyinGap = l3.value(2);
    s.zhuyinMode = l3.value(3);
    s.tailoFont = l4.value(0);
    if (auto e = readColour(l4.value(1), &s.tailoColor)) return e;
    s.tailoGap = l4.value(2);
    s.tailoMode = l4.value(3);
    // A 2015/11/12 file has no Pingshui item, so the flag stays unset.
    if (current) d.pingshuiNotation = l4.value(4) == u"1";
    d.remark = lines[4];
    return std::nullopt;
}

// Line group `k` (numbered from 1): its characters become rows of line k, in order. A character past
// the end of the Tâi-lô items gets empty fields.
std::optional<DraftReadError> readLineGroup(const QStringList& group, int k, bool current, DraftTable& table) {
    const int size = int(group.size());
    std::vector<QStringList> items(size);
    for (int g = 1; g < size; ++g) items[g] = splitCommaList(group[g], false);
    int i = 0;
    // One row per character position: the round-trip test expects a character outside the Basic
    // Multilingual Plane to stay one row. No counts positions from 1 within the line.
    for (const QString& c : positionsOf(group[kGroupHan])) {
        ++i;
        DraftRecord r;
        r.LineNo = float(k);
        r.No = float(i);
        r.HanWord = c;
        // If the Tâi-lô line has fewer items than this position, a row is still made with four
        // empty text fields, and the other lines are not checked for it.
        if (items[kGroupTailo].size() < i) {
            r.Spell_P = r.TaiLo = r.TimeSeq = r.Color = QStringLiteral("");
            table.insert(std::move(r));
            continue;
        }
        // Otherwise every line must reach this position. The error gives the group number and the
        // short line's place counted from 1 with the characters as 1, so a short colour line (g =
        // 3) is reported as 4.
        for (int g = 1; g < size; ++g)
            if (items[g].size() < i) return DraftReadError{texts::draftTooFewItems(k, g + 1)};
        const auto item = [&](GroupLine g) { return items[g][i - 1]; };
        // Only the two readings are trimmed; every other item is kept exactly as written, blanks
        // included.
        r.Spell_P = item(kGroupZhuyin).trimmed();
        r.TaiLo = item(kGroupTailo).trimmed();
        r.Color = item(kGroupColour);
        bool okX = true, okY = true;
        r.rander_x = numberItem(item(kGroupRenderX), &okX);
        r.rander_y = numberItem(item(kGroupRenderY), &okY);
        r.TimeSeq = item(kGroupTimeSeq);
        if (current) {
            r.TaiLo0 = item(kGroupTailo0);
            r.Spell_P0 = item(kGroupZhuyin0);
            r.Spell_P0_Han = item(kGroupZhuyin0Han);
            r.PoemRhyme2 = item(kGroupPoemRhyme2);
            r.Modified_tone = item(kGroupModifiedTone);
            bool okH = true;
            const auto hong = numberItem(item(kGroupHong5Se3), &okH);
            // A bad Hong5Se3 is folded into okX, so the single check below reports any bad number
            // in the row.
            if (!okH) okX = false;
            r.Hong5Se3 = hong ? std::optional<int>(hong5Se3Of(*hong)) : std::nullopt;
            r.Tone = item(kGroupTone);
        }
        // Rows of this group inserted before the error stay in `table`, but readDraft then
        // discards the whole Draft.
        if (!okX || !okY) return DraftReadError{texts::draftBadNumber(k)};
        table.insert(std::move(r));
    }
    return std::nullopt;
}

}  // namespace

std::variant<Draft, DraftReadError> readDraft(const QByteArray& bytes) {
    const QStringList lines = splitLines(decode(bytes));
    const DraftReadError bad{QString::fromUtf8(kBadDraftMessage)};
    constexpr int kHeaderLines = 5;
    // Fewer than five lines, or an unknown version as the first item, means a file of another kind
    // and gets kBadDraftMessage rather than a specific error.
    if (lines.size() < kHeaderLines) return bad;
    const QString version = splitCommaList(lines[0], false).value(0);
    const bool current = version == QLatin1String(kDraftVersion);
    if (!current && version != QLatin1String(kDraftVersionOld)) return bad;

    Draft d;
    if (auto e = readHeader(lines, current, d)) return *e;
    const int size = current ? kGroupLines : kOldGroupLines;
    int k = 1;
    // Groups are read in fixed slices, and an incomplete last slice is an error. For example, with
    // 5 header lines plus 24 current lines, the second group starts at 19 and needs lines up to
    // 33, past 29.
    for (qsizetype start = kHeaderLines; start < lines.size(); start += size, ++k) {
        if (start + size > lines.size()) return DraftReadError{texts::draftCutShort(k)};
        if (auto e = readLineGroup(lines.mid(start, size), k, current, d.table)) return *e;
    }
    return d;
}

QString suggestedDraftName(const QString& current) {
    QString name = current;
    // Only the exact endings .jpg and .JPG are replaced, always by lower-case .tgb. After the
    // first replacement the name ends in .tgb, so the second check cannot also match. Other
    // endings such as .Jpg come back unchanged.
    if (name.endsWith(QLatin1String(".jpg"))) name = name.chopped(4) + QStringLiteral(".tgb");
    if (name.endsWith(QLatin1String(".JPG"))) name = name.chopped(4) + QStringLiteral(".tgb");
    return name;
}

QString suggestedImageName(const QString& current) {
    QString name = current;
    // The mirror of suggestedDraftName: .tgb or .TGB becomes .jpg, and any other name is returned
    // as given.
    if (name.endsWith(QLatin1String(".tgb"))) name = name.chopped(4) + QStringLiteral(".jpg");
    if (name.endsWith(QLatin1String(".TGB"))) name = name.chopped(4) + QStringLiteral(".jpg");
    return name;
}

}  // namespace telvora
