// How the routines of GameTools count time.
//
// Each does nothing until a component starts it, or a routine awaits it. Its end action is optional, runs
// inside the last step, and does not run if the target goes first. None stops another on the same target. A
// *scaled* wait counts frames (10 is ten frames; anything up to 1 is one); a scaled speed is per second.
#pragma once

#include "engine/engine.h"

namespace sixkeys::GameTools {

// A wait that is over by the next frame, scaled or not.
inline constexpr float kEveryFrame = 0.001f;

inline float GetTimeMultiplyvalue(float oldValue) { return FrameTime() * oldValue; }
inline Wait Frames(float count) { return Seconds(GetTimeMultiplyvalue(count)); }

// Calls the action after `time` frames.
Routine ComplianceDelay(Action action, float time);

// What a routine does first: logs `missing` if there is no target, or else waits `delayTime` frames, if any.
Routine BeforeSteps(Ref<SceneObject> target, std::string missing, float delayTime = 0);

}  // namespace sixkeys::GameTools
