// A screen size as it is written on a command line.
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/strings.h"

namespace sixkeys {

inline constexpr char kScreenSizeHint[] = "expected a size such as 1080x1920, each side from 200 to 4096";

inline std::optional<Vec2> ParseScreenSize(std::string_view text) {
  const List<std::string> sides = Split(text, "x");
  if (sides.count() != 2) return {};
  const Vec2 size(ParseInteger(sides[0]).value_or(0), ParseInteger(sides[1]).value_or(0));
  return Rect{{200, 200}, {4096, 4096}}.Contains(size) ? std::optional(size) : std::nullopt;
}

}  // namespace sixkeys
