// Stepwise moves, scales, turns and progress. Every wait, speed and delay here is scaled.
#pragma once

#include "story/tools/steps.h"

namespace sixkeys::GameTools {

// The local position, to within 0.1 of `point`.
Routine TraLocalMove(Ref<Node> tra, float refreshRate, float speed, Vec2 point, Action endAction = {},
                     float delayTime = 0);
// ChangeScale lands exactly; the other two stop within 0.05. ChangeSize acts on the node's rectangle.
Routine ChangeScale(Ref<Node> tra, float refreshRate, float speed, Vec2 tageScale, Action endAction = {},
                    float delayTime = 0);
Routine ChangeScaleEvent(Ref<Node> tra, float refreshRate, float speed, Vec2 tageScale, Action endAction = {},
                         float delayTime = 0);
Routine ChangeSize(Ref<Node> tra, float refreshRate, float speed, Vec2 tageSize, Action endAction = {},
                   float delayTime = 0);

// For ever, about x, y or z for `type` 0, 1 or 2.
Routine Rotate(Ref<Node> tra, float refreshRate, float speed, int type = 2, float delayTime = 0);
// Spins clockwise about `index` times, then at `speed` - 50 until it points at `endAngle`, a fraction of a
// turn.
Routine TruthOrDareRotate(Ref<Node> tage, float refreshRate, float speed, int index, float endAngle,
                          Action endAction = {});

// Runs the slider to `endValue` in 1 / `speed` seconds.
Routine RefreshTheSchedule(Ref<Slider> slider, float refreshRate, float speed, float endValue,
                           Action endAction = {}, float delayTime = 0);

}  // namespace sixkeys::GameTools
