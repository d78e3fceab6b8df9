// Time passing in a test's world.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

// The steps that begin within `seconds`.
inline void StepSeconds(World& world, float seconds) {
  for (int step = 0; step < seconds * kStepsPerSecond; ++step) world.Step();
}

inline void StepFrames(World& world, int frames) {
  while (frames-- > 0) world.Step();
}

}  // namespace sixkeys
