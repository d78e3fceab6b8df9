// One SVG of a place gives its day, dusk and night. Elements of class "day", "dusk" or "night" show only
// then, and everything is tinted for the hour but what has the class "glow".
// A lamplit room gives its own night light as data-night on the root.
#pragma once

#include <array>
#include <string>

#include "pictures/colour.h"
#include "pictures/xml.h"

namespace pictures {

inline constexpr std::array kTimes{"day", "dusk", "night"};

Colour LightAt(const std::string& time);
// Whatever the place refers to but does not define is taken from `scenery`.
std::string PlaceAt(const std::string& svg, const Element& scenery, const std::string& time);

}  // namespace pictures
