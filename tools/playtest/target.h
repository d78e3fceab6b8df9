// What a command aims at: `End/Of/Path`, `@Handler`, `~text` or a point, `x,y` or `50%,40% of T`.
#pragma once

#include "playtest/screen.h"

namespace sixkeys::playtest {

class Target {
 public:
  explicit Target(std::string written);
  const std::string& written() const { return written_; }

  // The topmost shown match, one in sight if there is any; null when there is none.
  const Item* Find(const Screen& screen) const;
  bool InSight(const Screen& screen) const;
  // In sight, and, if it is a control, not covered.
  bool WithinReach(const Screen& screen) const;
  // Why it is not within reach.
  std::string Obstacle(const Screen& screen) const;

  // These throw a Failure that says what is in the way.
  const Item& Require(const Screen& screen) const;
  Vec2 PressPoint(unsigned events = kTapEvents) const;
  // Its middle, whatever covers it.
  Vec2 Position() const;

 private:
  // Each half of a point is in units, or, with %, a share of the screen or of the box that it is of.
  struct Point {
    Vec2 value;
    bool share_x = false, share_y = false;
    std::unique_ptr<Target> of;
  };
  static std::optional<Point> ParsePoint(std::string_view text);
  // Where the point lies now; none while the box that it is of is not shown.
  std::optional<Vec2> Resolve(const Screen& screen) const;

  bool Matches(const Node& node) const;
  std::string WhyNotShown(const Screen& screen) const;

  std::string written_;
  std::shared_ptr<const Point> point_;
};

}  // namespace sixkeys::playtest
