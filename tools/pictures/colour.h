// Colours as recipes write them, and the mixes that give shade, light and the time of day.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pictures {

struct Colour {
  double r = 1, g = 1, b = 1;

  Colour operator*(Colour other) const { return {r * other.r, g * other.g, b * other.b}; }
  Colour Towards(Colour other, double amount) const;
  Colour Shaded() const;
  Colour Lit() const;
  std::string Hex() const;
};

// Reads "f56f92", "#f56f92", "#fff" or a name from the palette.
std::optional<Colour> ParseColour(std::string_view text);
// The same, but anything else is an error.
Colour ToColour(std::string_view text);

}  // namespace pictures
