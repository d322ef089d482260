/*
 * Indexes the reading table by character and turns the lines of a passage into reading lines.
 * ReadingIndex groups the rows by HanWord and keeps the table's order. convertLine splits a line
 * into characters, keeping surrogate pairs whole, and for each one walks kGroups in order, writing
 * a marker, the readings and a closing. convertPassage pairs each line with its reading line and
 * reports progress per character.
 */
#include "text_conversion.h"

namespace telvora {
namespace {

// `type` is matched against Reading::type, and `visit` says whether the group needs the ancient or
// colloquial option.
struct TypeGroup {
    char16_t type;
    const char16_t* labelled;  // marker with the type shown
    const char16_t* plain;     // marker without it
    const char16_t* closing;
    enum Visit { Always, Ancient, Colloquial } visit;
};

// The array order is the output order, so "安" with every option gives "(文 an1) <白 uann1 an3>".
constexpr TypeGroup kGroups[] = {
    {u'通', u"通 ", u" ", u" ", TypeGroup::Always},
    {u'文', u"(文 ", u"( ", u") ", TypeGroup::Always},
    {u'今', u"{今 ", u"{ ", u"} ", TypeGroup::Always},
    {u'古', u"[古 ", u"[ ", u"] ", TypeGroup::Ancient},
    {u'白', u"<白 ", u"< ", u"> ", TypeGroup::Colloquial},
};

constexpr auto kSeparator = u" 。 ";

}  // namespace

ReadingIndex::ReadingIndex(const Dataset& readings) {
    const int han = readings.fieldIndex(u"HanWord");
    const int spell = readings.fieldIndex(u"HanSpell");
    const int type = readings.fieldIndex(u"Ptype");
    // When a column is missing the index stays empty, and every character then passes through
    // unchanged.
    if (han < 0 || spell < 0 || type < 0) return;
    for (int r = 0; r < readings.size(); ++r) {
        const QStringView t = readings.value(r, type);
        // Rows with no type are never used, and only the type's first character is kept.
        if (t.isEmpty()) continue;
        m_byChar[readings.value(r, han).toString()].push_back({t.front(), readings.value(r, spell).toString()});
    }
}

const std::vector<ReadingIndex::Reading>* ReadingIndex::find(const QString& character) const {
    const auto it = m_byChar.constFind(character);
    // Points into m_byChar, which only the constructor fills, so the pointer stays valid as long
    // as the index does.
    return it == m_byChar.constEnd() ? nullptr : &*it;
}

QStringList characters(QStringView text) {
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        out << text.mid(i, pair ? 2 : 1).toString();
        if (pair) ++i;
    }
    return out;
}

QString convertLine(QStringView line, const ReadingIndex& index, const ConversionOptions& options,
                    const std::function<void()>& progress) {
    QString out;
    for (const QString& c : characters(line)) {
        // Progress is called before the space check, so spaces count too: "東 八" plus one surrogate
        // pair gives 4 calls.
        if (progress) progress();
        // Only U+0020 is skipped, so a full-width space is looked up.
        if (c == u" ") continue;
        bool found = false;
        const auto* all = index.find(c);
        for (const TypeGroup& g : kGroups) {
            if (!all || (g.visit == TypeGroup::Ancient && !options.ancient) ||
                (g.visit == TypeGroup::Colloquial && !options.colloquial))
                continue;
            bool first = true;
            for (const ReadingIndex::Reading& r : *all) {
                if (r.type != g.type) continue;
                // The first reading gets the group's marker and later ones a single space, giving
                // "通 khun2 kun2 ".
                out += first ? QStringView(options.labels ? g.labelled : g.plain) : QStringView(u" ");
                out += r.spell;
                first = false;
            }
            // A group with no reading of this type writes nothing, not even its closing.
            if (first) continue;
            found = true;
            out += QStringView(g.closing);
        }
        if (!found) out += c;
        // The separator follows every non-space character, whether or not it was found.
        if (options.separator) out += QStringView(kSeparator);
    }
    return out;
}

QStringList convertPassage(const QStringList& lines, const ReadingIndex& index, const ConversionOptions& options,
                           const std::function<void(ConversionProgress)>& progress) {
    QStringList out;
    for (const QString& line : lines) {
        ConversionProgress p{0, progress ? static_cast<int>(characters(line).size()) : 0};
        if (progress) progress(p);
        // The callback captures `p` by reference and raises `done` once per character; an empty
        // line reports only {0, 0}.
        out << line << convertLine(line, index, options, progress ? std::function<void()>([&] {
            ++p.done;
            progress(p);
        }) : std::function<void()>());
    }
    return out;
}

QString conversionExample() {
    return QStringLiteral(
        "登高(杜甫)\n"
        "風急天高猿嘯哀，渚清沙白鳥飛迴。\n"
        "無邊落木蕭蕭下，不盡長江滾滾來。\n"
        "萬里悲秋常作客，百年多病獨登臺。\n"
        "艱難苦恨繁霜鬢，潦倒新停濁酒杯。\n"
        "\n"
        "貼入文章請每行字數控制，\n"
        "盡量簡潔忌冗長。 以利轉碼對照。\n"
        "\n"
        "對轉出音韻之詳細切音與解釋，請用[查漢字]功能查該漢字。\n");
}

}  // namespace telvora
