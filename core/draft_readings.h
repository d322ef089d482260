// The readings of a draft's rows in the annotation editor: a reading chosen from the dictionary's
// reading list, the sandhi flag toggled, and the output annotation refreshed from a row's citation
// fields. Pure rules on records; the editor's pages only pass in the row and show the result.
#pragma once

#include "dataset.h"
#include "draft_table.h"

namespace telvora {

// The editor's two notation options: the Pingshui Zhuyin instead of Wu Shouli's, and the sandhi of the
// Quanzhou-leaning accent (tone 5 becomes 3) instead of the Zhangzhou-leaning one (5 becomes 7).
struct AnnotationOptions {
    bool pingshuiNotation = false;
    bool quanzhou = true;
};

// The six dictionary fields a chosen reading copies into a draft row.
struct DictionaryReading {
    QString HanSpell, Spell_P, Spell_P_Han, PoemRhyme2;
    int Hong5Se3 = 0;
};

// Row `row` of the reading list, or an empty reading when there is no such row (a choice with nothing
// chosen blanks the row's fields).
DictionaryReading readingAt(const Dataset& readingList, int row);

// `r` with `reading` as its citation and output: the output in the notation the options pick (an empty
// Pingshui spelling stays empty: no fall-back until the refresh), with sandhi when the row has its flag.
DraftRecord withReading(DraftRecord r, const DictionaryReading& reading, const AnnotationOptions& options);

// `r` with its sandhi flag switched ("Y" ⇄ empty) and its output written anew.
DraftRecord withSandhiToggled(DraftRecord r, const AnnotationOptions& options);

// `r` with its output written anew from its citation fields (rowOutput).
DraftRecord withOutputRefreshed(DraftRecord r, const AnnotationOptions& options);

}  // namespace telvora
