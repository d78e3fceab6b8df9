// One SVG of a place gives its day, dusk and night. Elements of class "day", "dusk" or "night" show only
// then, and everything is tinted for the hour but what has the class "glow".
// A lamplit room gives its own night light as data-night on the root.
// A place may come in several looks, such as a park's trees in leaf or in blossom: data-variants="leaves
// blossom" on the root. The first is the place's own look, NAME_day and so on, and each other one makes
// NAME_VARIANT_day and so on. What has the class of a look shows only in it, and data-VARIANT-night, say,
// gives a look its own light at that hour.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pictures/colour.h"
#include "pictures/xml.h"

namespace pictures {

inline constexpr std::array kTimes{"day", "dusk", "night"};

Colour LightAt(const std::string& time);
// Whatever the place refers to but does not define is taken from `scenery`.
// `variant` is one of the place's looks, or empty for its own.
std::string PlaceAt(const std::string& svg, const Element& scenery, const std::string& time,
                    const std::string& variant = "");
// The looks that the place's root names, its own first; none for a place of one look.
std::vector<std::string> Variants(const Element& root);

}  // namespace pictures
