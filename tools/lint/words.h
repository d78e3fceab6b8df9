// The checks of a content file as written, which need nothing built: that the font has its glyphs, that its
// Chinese words take the wide marks, and that no home button is made by hand.
#pragma once

#include <string>

namespace sixkeys {

// Reports each fault. Says whether a narrow comma split words into a stray key or item, which building would
// only report again as unknown.
bool CheckWords(const std::string& file);

}  // namespace sixkeys
