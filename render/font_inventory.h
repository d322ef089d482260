// The code points the annotation font must draw: the Bopomofo and Bopomofo Extended letters the system
// uses, the tone marks, the private-use symbols of the phonetic keyboard and the tone-mark range.
#pragma once

#include <vector>

namespace telvora {

// Every code point of the inventory, ascending.
const std::vector<char32_t>& annotationInventory();
// The private-use ones (derived glyphs), ascending.
std::vector<char32_t> derivedInventory();

}  // namespace telvora
