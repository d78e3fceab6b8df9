// One SVG of a place gives its day, dusk and night. Elements of class "day", "dusk" or "night" show only
// then, and everything is tinted for the hour but what has the class "glow".
#pragma once

#include <array>
#include <string>

#include "pictures/colour.h"

namespace pictures {

inline constexpr std::array kTimes{"day", "dusk", "night"};

Colour LightAt(const std::string& time);
std::string PlaceAt(const std::string& svg, const std::string& time);

}  // namespace pictures
