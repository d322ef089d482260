/*
 * Finds fanqie spellings in a dictionary entry. SpellerTable keeps, for each HanWord, the HanSpell
 * of its first row in a Dataset. extractFanqie splits the entry into characters and looks for the
 * next 切, or for the next 反 when no 切 remains. It takes the two characters before that marker as
 * upper and lower speller and looks each up in the first table, then in the second. Each round
 * resumes after the marker it found, for at most kMaxSpellings rounds.
 */
#include "fanqie.h"

#include "text_conversion.h"

namespace telvora {

SpellerTable::SpellerTable(const Dataset& table) {
    const int han = table.fieldIndex(u"HanWord");
    const int spell = table.fieldIndex(u"HanSpell");
    // Without either field the table stays empty, and every lookup misses.
    if (han < 0 || spell < 0) return;
    for (int r = 0; r < table.size(); ++r) {
        const QString c = table.value(r, han).toString();
        // Only the first row of a repeated character counts; later readings of it are ignored.
        if (!m_first.contains(c)) m_first.insert(c, table.value(r, spell).toString());
    }
}

const QString* SpellerTable::reading(const QString& character) const {
    const auto it = m_first.constFind(character);
    return it == m_first.constEnd() ? nullptr : &*it;
}

QStringList extractFanqie(const QString& input, const SpellerTable& baseWords, const SpellerTable& baseWordsPlus) {
    // The entry box holds Windows line breaks; the position rule counts both of their characters.
    QString text = input;
    // Pairs are collapsed before lone LF are expanded, so an existing CR LF does not become CR CR
    // LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const QStringList chars = characters(text);
    const qsizetype n = chars.size();

    const auto part = [&](const QString& speller) -> QString {
        for (const SpellerTable* table : {&baseWords, &baseWordsPlus})
            if (const QString* spell = table->reading(speller)) return speller + u'(' + *spell + u')';
        return {};
    };
    // Characters at 1-based positions, a position below 1 taken as 1.
    const auto at = [&](qsizetype position) { return chars[std::max<qsizetype>(position, 1) - 1]; };

    QStringList lines;
    qsizetype start = 1;
    for (int remaining = kMaxSpellings; remaining > 0; --remaining) {
        qsizetype b = 0;
        QString marker;
        for (const char16_t* m : {u"切", u"反"}) {
            for (qsizetype i = start; i <= n && !b; ++i)
                if (chars[i - 1] == QStringView(m)) b = i;
            if (b) {
                marker = QString::fromUtf16(m);
                break;
            }
        }
        if (!b) break;
        // For "則旰切" the marker is at 3, giving 則 at 1 and 旰 at 2. A marker at 1 or 2 clamps to
        // position 1, which is the marker itself or the character before it.
        const QString upper = at(b - 2), lower = at(b - 1);
        QString upperPart = part(upper);
        if (upperPart.isEmpty()) upperPart = upper + u'(' + upper + u')';
        QString lowerPart = part(lower);
        // The marker is appended only when the lower speller has no reading in either table.
        if (lowerPart.isEmpty()) lowerPart = lower + u'(' + lower + u')' + marker;
        lines << upperPart + lowerPart;
        start = b + 1;
    }
    return lines;
}

QString fanqieExample() {
    return QStringLiteral(
               "範例如:讚(tsan3)《說文》稱美也，字又作\U00027B08。《廣韻》則旰切，去聲翰韻，稱人之美也。"
               "《集韻》又租全反，音鑽。《釋名》讚，纂也，纂集其美而敘之也。又則縣反，見《正字通》。"
               "唐詩：「讚歎不能已」。\n"
               "\n") +
           QString(30, u' ') + QStringLiteral("<<< 請按此欄位右下 《【粹取】》 按鈕 , 執行此範例 >>>");
}

}  // namespace telvora
