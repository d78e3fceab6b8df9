// One animation described as a record, and played as a node's only Tweener.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

ENUM(AnimMode, Fade, Move, Scale, Shake, RedScreen, TotalCanvasGroupFade, Color, UniaxialMobileX,
     LocalRotate);

struct AnimationStep {
  int ID = 0;
  std::string commit;  // A note.
  sixkeys::AnimMode AnimMode = sixkeys::AnimMode::Fade;
  sixkeys::EaseType EaseType = sixkeys::EaseType::Unset;
  float Duration = 0, Delay = 0;
  int Loops = 1;
  float FadeTo = 0;  // An alpha, or the angle of LocalRotate.
  Vec2 MoveTo, ScaleTo;
  Color ColorTo{0, 0, 0, 0};
  FIELDS(ID, commit, AnimMode, EaseType, Duration, Delay, Loops, FadeTo, MoveTo, ScaleTo, ColorTo);
};

namespace GameTools {

// The preset of a mode.
AnimationStep PlayAnimationParam(AnimMode mode);
// Removes the node's alpha group and tweeners, and plays the step. `OnButtonCanClick` is told after how many
// seconds buttons may work again, but only for a group fade or when there is no step.
void SetAnim(const Ref<Node>& whoGoAnim, const std::optional<AnimationStep>& whoGoAnimationStep,
             Action OnShowFinish = {}, Callback<float> OnButtonCanClick = {});
// The node's last tweener with that id, or empty.
inline Ref<Tweener> GetTageTween(const Ref<Node>& tage, std::string_view index) {
  return Tweener::WithId(tage, index);
}

}  // namespace GameTools
}  // namespace sixkeys
