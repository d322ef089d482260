/*
 * Builds the Pingshui rhyme names once from a table of five tone classes, each listing its head
 * characters in order. Each name joins the class name, the head's 1-based position written by
 * chineseNumeral, and the head character.
 */
#include "rhyme_names.h"

namespace telvora {
namespace {

// Head characters of each tone class, in rhyme order. 上平十五 is written 删 (U+5220).
struct ToneClass {
    const char* name;
    const char* heads;
};
constexpr ToneClass kClasses[] = {
    {"上平", "東冬江支微魚虞齊佳灰真文元寒删"},
    {"下平", "先蕭肴豪歌麻陽庚青蒸尤侵覃鹽咸"},
    {"上聲", "董腫講紙尾語麌薺蟹賄軫吻阮旱潸銑筱巧皓哿馬養梗迥有寢感琰豏"},
    {"去聲", "送宋絳寘未御遇霽泰卦隊震問願翰諫霰嘯效號箇禡漾敬徑宥沁勘豔陷"},
    {"入聲", "屋沃覺質物月曷黠屑藥陌錫職緝合葉洽"},
};

}  // namespace

// 10–19 are written without a leading 一, and zero units are dropped: 11 gives 十一, 20 gives 二十, 29
// gives 二十九. For n < 10, n indexes the digit string directly, so 0 gives 〇.
QString chineseNumeral(int n) {
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    if (n < 10) return digits.at(n);
    QString out;
    if (n >= 20) out += digits.at(n / 10);
    out += u'十';
    if (n % 10) out += digits.at(n % 10);
    return out;
}

// Filled on the first call by a function-local static, so the list is built once and every later
// caller shares the same reference.
const QStringList& pingshuiRhymeNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const ToneClass& c : kClasses) {
            const QString heads = QString::fromUtf8(c.heads);
            for (int i = 0; i < heads.size(); ++i)
                list << QString::fromUtf8(c.name) + chineseNumeral(i + 1) + heads.at(i);
        }
        return list;
    }();
    return names;
}

}  // namespace telvora
