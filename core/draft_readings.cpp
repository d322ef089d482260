/*
 * Copies a row of the dictionary's reading list into a draft row's citation fields. It then
 * derives the output fields TaiLo and Spell_P from those citations, applying sandhi when the row's
 * flag is "Y". readingAt reads the list, and withReading fills the record. withSandhiToggled flips
 * the flag and rewrites the output through withOutputRefreshed, which rebuilds it with rowOutput.
 */
#include "draft_readings.h"

#include "sandhi.h"

namespace telvora {

DictionaryReading readingAt(const Dataset& list, int row) {
    // A negative or past-the-end row gives a default reading, with empty strings and Hong5Se3 0,
    // which blanks the row's fields in withReading.
    if (row < 0 || row >= list.size()) return {};
    const auto field = [&](QStringView name) { return list.value(row, name).toString(); };
    return {field(u"HanSpell"), field(u"Spell_P"), field(u"Spell_P_Han"), field(u"PoemRhyme2"), field(u"Hong5Se3").toInt()};
}

DraftRecord withReading(DraftRecord r, const DictionaryReading& reading, const AnnotationOptions& options) {
    r.TaiLo0 = reading.HanSpell;
    r.Spell_P0 = reading.Spell_P;
    r.Spell_P0_Han = reading.Spell_P_Han;
    r.PoemRhyme2 = reading.PoemRhyme2;
    r.Hong5Se3 = reading.Hong5Se3;
    // No fall-back here: with Pingshui chosen and no Pingshui spelling, the output Zhuyin stays
    // empty.
    const QString zhuyin = options.pingshuiNotation ? r.Spell_P0_Han : r.Spell_P0;
    // Only the exact text "Y" applies sandhi; any other flag copies the citation unchanged.
    if (r.Modified_tone != u"Y") {
        r.TaiLo = reading.HanSpell;
        r.Spell_P = zhuyin;
    } else {
        // The citation Tâi-lô is trimmed before applySandhi; the stored TaiLo0 keeps it as it was
        // read.
        const Annotation out = applySandhi(reading.HanSpell.trimmed(), zhuyin, options.quanzhou);
        r.TaiLo = out.tailo;
        r.Spell_P = out.zhuyin;
    }
    return r;
}

DraftRecord withSandhiToggled(DraftRecord r, const AnnotationOptions& options) {
    // A flag that trims to "Y" is switched off (to a null string); anything else becomes "Y".
    r.Modified_tone = r.Modified_tone.trimmed() == u"Y" ? QString() : QStringLiteral("Y");
    return withOutputRefreshed(std::move(r), options);
}

DraftRecord withOutputRefreshed(DraftRecord r, const AnnotationOptions& options) {
    // The output is rebuilt from the citation fields only, so a hand-edited TaiLo or Spell_P is
    // overwritten.
    const Annotation out = rowOutput({r.TaiLo0, r.Spell_P0, r.Spell_P0_Han, r.Modified_tone}, options.pingshuiNotation,
                                     options.quanzhou);
    r.TaiLo = out.tailo;
    r.Spell_P = out.zhuyin;
    return r;
}

}  // namespace telvora
