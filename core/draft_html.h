// A draft as an HTML page with ruby annotation, viewable in any browser with a common CJK font: each
// character with its Zhuyin in standard Bopomofo and its Tâi-lô with tone marks (standard_forms), in
// the draft's colours, one paragraph a line, vertical (CSS writing-mode) when the draft is vertical.
// The annotations follow the drawing settings: Zhuyin drawn or not, Tâi-lô above, below or not at all.
#pragma once

#include "draft_table.h"
#include "render_layout.h"

#include <QString>

#include <vector>

namespace telvora {

QString draftHtml(const std::vector<DraftRecord>& rows, const RenderSettings& settings, const QString& title);

}  // namespace telvora
