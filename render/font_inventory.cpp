/*
 * Builds, once, the ascending set of code points the annotation font must cover from fixed entries
 * plus the keyboard buttons' labels, and picks the private-use ones out of it.
 */
#include "font_inventory.h"

#include "keyboard.h"

#include <set>

namespace telvora {

const std::vector<char32_t>& annotationInventory() {
    static const std::vector<char32_t> all = [] {
        std::set<char32_t> set = {0x20, 0x2C, 0x02CA, 0x02CB, 0x2514, 0x251C, 0xF701, 0xF702, 0xF705};
        for (char32_t c = 0xF6F0; c <= 0xF719; ++c) set.insert(c);
        // Whatever the keyboard appends or shows.
        for (const KeyButton& b : keyboardButtons())
            for (const QString* s : {&b.zhuyin, &b.zhuyinSandhi})
                for (QChar c : *s)
                    if (c.unicode() >= 0x3100 || c.unicode() == 0x20 || c.unicode() == 0x2C) set.insert(c.unicode());
        // The std::set drops duplicates and sorts, so the returned vector is ascending with no
        // repeats.
        return std::vector<char32_t>(set.begin(), set.end());
    }();
    return all;
}

std::vector<char32_t> derivedInventory() {
    std::vector<char32_t> out;
    // Keeps only the Unicode Private Use Area, U+E000 to U+F8FF.
    for (char32_t c : annotationInventory())
        if (c >= 0xE000 && c <= 0xF8FF) out.push_back(c);
    return out;
}

}  // namespace telvora
