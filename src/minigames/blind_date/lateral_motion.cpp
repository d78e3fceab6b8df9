/*
 * Slides a node sideways at constant speed and destroys it on arrival. Its height and width are
 * read once, when the flight starts, so callers place it first.
 */
#include "minigames/blind_date/lateral_motion.h"

#include "engine/animation/tween.h"

namespace sixkeys {

COMPONENT(LateralMotion, Component);

void LateralMotion::ActiveMove(bool isLeft) {
  constexpr float kFlightSeconds = 20;
  const float width = node()->size().x;
  const float TargetX = isLeft ? -width : width + node()->parent()->size().x;
  TweenAnchoredMove(node(), {TargetX, node()->anchored_position().y}, kFlightSeconds)
      .Ease(EaseType::Linear)
      .OnComplete(Own([this] { Destroy(node()); }));
}

}  // namespace sixkeys
