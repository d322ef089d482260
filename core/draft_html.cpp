/*
 * Renders draft rows as a standalone HTML page. draftHtml writes the page head with the background
 * and writing direction, then opens a paragraph for each run of rows with the same LineNo and
 * appends cell's markup for every row. cell wraps each character in up to two ruby layers, Zhuyin
 * inside and Tâi-lô outside, whose sides follow the Tâi-lô mode.
 */
#include "draft_html.h"

#include "standard_forms.h"

namespace telvora {
namespace {

QString cssColour(quint32 argb) { return QStringLiteral("#%1").arg(argb & 0xFFFFFF, 6, 16, QChar(u'0')).toUpper(); }

// One character with its annotations: the Zhuyin in an inner ruby, the Tâi-lô in an outer one, each on
// its side (over: above, or right of a vertical line; under: below, or left).
QString cell(const DraftRecord& r, const RenderSettings& s, bool zhuyinShown, int tailoMode) {
    const QString han = trimControls(r.HanWord);
    // An empty character becomes an ideographic space with no annotations, keeping its place in
    // the line.
    if (han.isEmpty()) return QStringLiteral("\u3000");
    quint32 hanColour = s.hanColor, zhuyinColour = s.zhuyinColor, tailoColour = s.tailoColor;
    // A recognised colour name in Color overrides all three colours from the settings; an unknown
    // or empty name keeps them.
    if (const auto named = namedColour(trimControls(r.Color))) hanColour = zhuyinColour = tailoColour = *named;
    const QString zhuyin = standardZhuyin(trimControls(r.Spell_P));
    const QString tailo = standardTailo(trimControls(r.TaiLo));
    QString html = QStringLiteral("<span class=\"han\" style=\"color:%1\">%2</span>").arg(cssColour(hanColour), han.toHtmlEscaped());
    // tailoMode 1 puts Tâi-lô over and Zhuyin under. Any other non-zero value puts Zhuyin over and
    // Tâi-lô under. 0 hides Tâi-lô and leaves Zhuyin over.
    if (zhuyinShown && !zhuyin.isEmpty())
        html = QStringLiteral("<ruby class=\"zhuyin %1\">%2<rt style=\"color:%3\">%4</rt></ruby>")
                   .arg(tailoMode == 1 ? QStringLiteral("under") : QStringLiteral("over"), html, cssColour(zhuyinColour),
                        zhuyin.toHtmlEscaped());
    if (tailoMode != 0 && !tailo.isEmpty())
        html = QStringLiteral("<ruby class=\"tailo %1\">%2<rt style=\"color:%3\">%4</rt></ruby>")
                   .arg(tailoMode == 1 ? QStringLiteral("over") : QStringLiteral("under"), html, cssColour(tailoColour),
                        tailo.toHtmlEscaped());
    return html;
}

}  // namespace

QString draftHtml(const std::vector<DraftRecord>& rows, const RenderSettings& s, const QString& title) {
    const bool zhuyinShown = s.zhuyinMode.trimmed() == u"1";
    // toInt gives 0 for text that is not a number, which hides the Tâi-lô.
    const int tailoMode = s.tailoMode.trimmed().toInt();
    // The background colour is used only for vertical output; a horizontal page is always white.
    QString html = QStringLiteral(
                       "<!DOCTYPE html>\n<html lang=\"zh-Hant\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "<style>\n"
                       "body { background: %2; margin: 1em; }\n"
                       ".draft { font-family: \"Noto Serif CJK TC\", \"Noto Sans CJK TC\", \"Source Han Serif TC\", "
                       "\"PMingLiU\", \"MingLiU\", serif; font-size: 40px; line-height: 2.6; %3}\n"
                       ".draft p { margin: 0 0.4em 0.4em 0; }\n"
                       "ruby.over { ruby-position: over; }\n"
                       "ruby.under { ruby-position: under; }\n"
                       "ruby.zhuyin > rt { font-size: 0.42em; }\n"
                       "ruby.tailo > rt { font-size: 0.36em; font-family: \"Noto Sans\", \"DejaVu Sans\", sans-serif; }\n"
                       "</style>\n</head>\n<body>\n<div class=\"draft\">\n")
                       .arg(title.toHtmlEscaped(), cssColour(s.vertical ? s.background : 0xFFFFFFFF),
                            s.vertical ? QStringLiteral("writing-mode: vertical-rl; ") : QString());
    // One paragraph a line, in the table's order.
    bool open = false;
    float line = 0;
    for (const DraftRecord& r : rows) {
        const float l = r.LineNo.value_or(0);
        if (!open || l != line) {
            if (open) html += QStringLiteral("</p>\n");
            html += QStringLiteral("<p>");
            open = true;
            line = l;
        }
        html += cell(r, s, zhuyinShown, tailoMode);
    }
    // Closes the last paragraph. With no rows, none was opened and the div stays empty.
    if (open) html += QStringLiteral("</p>\n");
    html += QStringLiteral("</div>\n</body>\n</html>\n");
    return html;
}

}  // namespace telvora
