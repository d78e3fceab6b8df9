/*
 * Turns the colour text of recipes into channels from 0 to 1, mixes them and writes them back as
 * hex. ParseColour tries the palette first and then hex digits, giving nothing for other text.
 * ToColour wraps it for callers that need a colour, and fails instead.
 */
#include "pictures/colour.h"

#include <charconv>
#include <cmath>
#include <map>

#include "pictures/support.h"

namespace pictures {
namespace {

const std::map<std::string_view, unsigned> kPalette{
    {"white", 0xffffff}, {"black", 0x000000},    {"ink", 0x5a3f47},      {"paper", 0xfff8f2},
    {"cream", 0xfbf0dc}, {"rose", 0xf56f92},     {"pink", 0xfbd0dd},     {"peach", 0xffdcc2},
    {"red", 0xd9535f},   {"orange", 0xf2a65e},   {"yellow", 0xffe08a},   {"mint", 0xcdeedd},
    {"sage", 0xb4cdb2},  {"green", 0x5f8a70},    {"sky", 0xd3e6fb},      {"blue", 0x7fa9dc},
    {"navy", 0x3b4468},  {"lavender", 0xe0d7f7}, {"purple", 0x8f7ad0},   {"brown", 0x8a6048},
    {"tan", 0xd2b08a},   {"grey", 0xa9a9b6},     {"charcoal", 0x413f4f}, {"denim", 0x7c9fca},
    {"wine", 0x8e3f58},  {"dusk", 0xffdfd0},     {"night", 0x8c8ac0},    {"sepia", 0xffecd0}};

Colour FromNumber(unsigned rgb) { return {(rgb >> 16) / 255., (rgb >> 8 & 255) / 255., (rgb & 255) / 255.}; }

}  // namespace

Colour Colour::Towards(Colour other, double amount) const {
  return {std::lerp(r, other.r, amount), std::lerp(g, other.g, amount), std::lerp(b, other.b, amount)};
}

Colour Colour::Shaded() const { return *this * Colour{0.88, 0.83, 0.88}; }

Colour Colour::Lit() const { return Towards({1, 0.96, 0.94}, 0.36); }

// Each channel must lie within 0 to 1, as 1.1 would round to 281 and print three digits, "119".
std::string Colour::Hex() const {
  return fmt::format("#{:02x}{:02x}{:02x}", std::lround(r * 255), std::lround(g * 255), std::lround(b * 255));
}

std::optional<Colour> ParseColour(std::string_view text) {
  if (const auto named = kPalette.find(text); named != kPalette.end()) return FromNumber(named->second);
  // The test counts as 1 or 0, so it drops just a leading '#'. The short form needs that '#':
  // "#fa0" becomes "ffaa00", while "fa0" is refused.
  std::string digits(text.substr(text.starts_with('#')));
  if (text.starts_with('#') && digits.size() == 3)
    digits = {text[1], text[1], text[2], text[2], text[3], text[3]};
  unsigned rgb = 0;
  const char* const end = digits.data() + digits.size();
  // Parsing stops at the first character that is no hex digit, so "12345g" ends early and is
  // refused.
  if (digits.size() != 6 || std::from_chars(digits.data(), end, rgb, 16).ptr != end) return std::nullopt;
  return FromNumber(rgb);
}

Colour ToColour(std::string_view text) {
  if (const auto colour = ParseColour(text)) return *colour;
  Fail("'{}' is not a colour", text);
}

}  // namespace pictures
