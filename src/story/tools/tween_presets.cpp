/*
 * Turns an AnimationStep into a running Tweener. SetAnim first clears what an earlier animation
 * left on the node, then lets Aim choose the tweened property and its goal, copies the timing, and
 * starts it. PlayAnimationParam supplies ready-made steps that can be passed to it.
 */
#include "story/tools/tween_presets.h"

namespace sixkeys::GameTools {
namespace {

// Sets what is tweened and where to; the fades also jump to their start.
void Aim(Tweener& tweener, const AnimationStep& step) {
  const auto aim = [&](TweenKind kind, const auto& to) {
    tweener.kind = kind;
    tweener.to = ToValue(to);
  };
  // A fade to any alpha but 0 starts invisible, and a fade to 0 starts opaque.
  const float start_alpha = step.FadeTo != 0 ? 0 : 1;
  switch (step.AnimMode) {
    case AnimMode::Fade:
      tweener.Find<Image>("")->color.a = start_alpha;
      return aim(TweenKind::Fade, step.FadeTo);
    case AnimMode::TotalCanvasGroupFade:
      tweener.Add<AlphaGroup>()->SetAlpha(start_alpha);
      return aim(TweenKind::Fade, step.FadeTo);
    case AnimMode::Move:
    case AnimMode::Shake:
      return aim(TweenKind::Move, step.MoveTo);
    case AnimMode::UniaxialMobileX:
      // The present y is made part of the goal, so only x changes.
      return aim(TweenKind::Move, Vec2{step.MoveTo.x, tweener.node()->local_position().y});
    case AnimMode::Scale:
      return aim(TweenKind::Scale, step.ScaleTo);
    case AnimMode::Color:
      return aim(TweenKind::Color, step.ColorTo);
    case AnimMode::LocalRotate:
      return aim(TweenKind::Rotate, step.FadeTo);
    case AnimMode::RedScreen:
      return;
  }
}

}  // namespace

AnimationStep PlayAnimationParam(AnimMode mode) {
  using enum AnimMode;
  constexpr EaseType kLinear = EaseType::Linear;
  // Indexed by the mode's number, so the rows must stay in the order of AnimMode: LocalRotate is 8
  // and comes last.
  static const List<AnimationStep> kPresets{
      {.AnimMode = Fade, .EaseType = kLinear, .Duration = 2, .FadeTo = 1},
      {.AnimMode = Move, .EaseType = kLinear, .Duration = 0.8f, .MoveTo = {720, 0}},
      {.AnimMode = Scale, .EaseType = kLinear, .Duration = 1, .ScaleTo = {1, 1}},
      {.AnimMode = Shake, .EaseType = kLinear, .Duration = 0.08f, .Loops = 12, .MoveTo = {-10, -5}},
      {.AnimMode = RedScreen},
      {.AnimMode = TotalCanvasGroupFade, .EaseType = kLinear, .Duration = 0.02f, .FadeTo = 1},
      {.AnimMode = Color, .Duration = 0.8f, .Loops = 500000, .ColorTo = {255, 255, 255, 0.1f}},
      {.AnimMode = UniaxialMobileX, .EaseType = kLinear, .Duration = 1, .Delay = 3},
      {.AnimMode = LocalRotate, .EaseType = kLinear, .Duration = 0.4f, .Loops = 4, .FadeTo = 30}};
  const int index = static_cast<int>(mode);
  // A mode without a row gives a default step, a fade to 0 with no duration.
  return kPresets.HasIndex(index) ? kPresets[index] : AnimationStep{};
}

void SetAnim(const Ref<Node>& whoGoAnim, const std::optional<AnimationStep>& whoGoAnimationStep,
             Action OnShowFinish, Callback<float> OnButtonCanClick) {
  if (!whoGoAnim) return;
  DestroyNow(whoGoAnim->Get<AlphaGroup>());
  // Removed at once, so that the tweener added below is the only one and no old one still pulls at
  // the node.
  for (const Ref<Tweener>& old : whoGoAnim->GetAll<Tweener>()) DestroyNow(old);
  // Without a step the node is only cleared, and OnShowFinish is not called.
  if (!whoGoAnimationStep) return OnButtonCanClick(0.1f);

  const AnimationStep& step = *whoGoAnimationStep;
  const Ref<Tweener> tweener = whoGoAnim->Add<Tweener>();
  Aim(*tweener, step);
  tweener->seconds = step.Duration;
  tweener->delay = step.Delay;
  tweener->ease = step.EaseType;
  tweener->loops = step.Loops;
  // A shake's MoveTo is an offset from where the node stands, not a place.
  tweener->relative = step.AnimMode == AnimMode::Shake;
  // Each second pass runs back, so an even number of loops ends where it began: the 12 of the
  // shake preset are six swings out and back.
  if (step.AnimMode == AnimMode::Shake || step.AnimMode == AnimMode::LocalRotate)
    tweener->loop = LoopType::Yoyo;
  // Play must come last, when the goal, timing and completion action are all set.
  tweener->auto_play = false;
  tweener->on_complete.Add(OnShowFinish);
  tweener->Play();
  if (step.AnimMode == AnimMode::TotalCanvasGroupFade) OnButtonCanClick(step.Delay + 0.1f);
}

}  // namespace sixkeys::GameTools
