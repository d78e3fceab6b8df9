// Tells change from repetition. Only what has not been seen before counts, so a blinking hint or a looping
// animation neither keeps the screen from settling nor passes for progress.
#pragma once

#include <unordered_set>

#include "playtest/screen.h"

namespace sixkeys::playtest {

inline constexpr int kFramesPerLook = 5;

class Watcher {
 public:
  // To be called every kFramesPerLook frames.
  void Look(const Screen& screen);

  // Nothing has moved or faded anywhere new for a moment.
  bool settled() const { return looks_since_motion_ >= 3; }
  // Since a node, a text or a picture last came into sight for the first time.
  float seconds_without_progress() const;

 private:
  std::unordered_set<size_t> sights_, poses_;
  int looks_since_motion_ = 0, looks_since_progress_ = 0;
};

}  // namespace sixkeys::playtest
