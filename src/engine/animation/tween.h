// Tweens in code and in templates. A tween ends with its target, goes on while that is hidden, holds while
// it is parked, and never completes inside the call that starts it.
//
//   TweenMoveY(card, 300, 0.4f).Ease(EaseType::OutBack).OnComplete(Own(&Page::Dealt));
//   co_await TweenFade(veil, 0, 1);
#pragma once

#include "engine/scene/component.h"

namespace sixkeys {

ENUM(EaseType, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
     InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
     InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce,
     OutBounce, InOutBounce);
ENUM(LoopType, Restart, Yoyo, Incremental);

// Unset is OutQuad.
float Eased(EaseType ease, float t);

struct TweenState;

// A handle: true until the tween has completed or been killed; after that its methods do nothing.
// The start value is read when the tween first moves, after its delay.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  explicit operator bool() const;

  Tween Ease(EaseType ease) const;
  Tween Delay(float seconds) const;
  // -1 is for ever.
  Tween Loops(int count, LoopType type = LoopType::Restart) const;
  // The end value is added to the start.
  Tween Relative() const;
  // Jumps to the given value at once and runs back to the present one.
  Tween From() const;
  Tween Unscaled() const;
  Tween OnComplete(Action action) const;

  // For a sequence. Join runs beside the last one appended.
  Tween Append(const Tween& tween) const;
  Tween Join(const Tween& tween) const;
  Tween AppendWait(float seconds) const;
  Tween AppendCall(Action action) const;

  void Pause() const;
  void Kill() const;
  Wait operator co_await() const;

 private:
  template <class Change>
  Tween With(Change change) const;

  std::weak_ptr<TweenState> state_;
};

Tween TweenFloat(const Ref<SceneObject>& target, float from, float to, float seconds, Callback<float> set);
Tween TweenSequence(const Ref<SceneObject>& target);

// The local position.
Tween TweenMoveX(const Ref<Node>& node, float to, float seconds);
Tween TweenMoveY(const Ref<Node>& node, float to, float seconds);
Tween TweenAnchoredMove(const Ref<Node>& node, Vec2 to, float seconds);
Tween TweenScale(const Ref<Node>& node, Vec2 to, float seconds);
// By the shorter way round, unless `full_turns` or relative.
Tween TweenRotate(const Ref<Node>& node, Vec3 to, float seconds, bool full_turns = false);
Tween TweenShake(const Ref<Node>& node, Vec2 strength, float seconds);
// The target is an alpha group or a graphic; of a node, its group, else its graphic, else a new group.
Tween TweenFade(const Ref<SceneObject>& target, float to, float seconds);
Tween TweenFill(const Ref<SceneObject>& image, float to, float seconds);

// Those whose target is this component; for a node, it or any of its components.
void KillTweens(const Ref<SceneObject>& target);

ENUM(TweenKind, None, Move, AnchoredMove, Scale, Rotate, Size, Fade, Color, Fill, Shake);

// A tween described in a template; a node may have several ("Tweener#open").
class Tweener : public Component {
 public:
  TweenKind kind = TweenKind::None;
  std::string id;
  // A number, vector or colour, as the kind needs. The one left out is where the node is.
  Value to, from;
  float seconds = 0.3f, delay = 0;
  EaseType ease = EaseType::Unset;
  int loops = 1;
  LoopType loop = LoopType::Restart;
  bool relative = false, unscaled = false;
  bool auto_play = true;  // When it starts.
  Signal<> on_complete;
  FIELDS(kind, id, to, from, seconds, delay, ease, loops, loop, relative, unscaled, auto_play, on_complete);

  // The node's last one with that id, or empty.
  static Ref<Tweener> WithId(const Ref<Node>& node, std::string_view id);

  // Goes on from where it is; a completed one stays completed.
  void Play();
  void PlayBackwards();
  void Restart();
  // Back to the start, paused.
  void Rewind();
  void Pause();
  // The next Play reads the fields anew.
  void Kill();
  bool playing() const;
  METHODS(Play, PlayBackwards, Restart, Rewind, Pause, Kill);

  void OnCreated() override;
  void OnStarted() override;
  void Lint() const override;

 private:
  // Makes the tween, paused, unless it is there; false when there is no kind.
  bool Prepare();
  bool prepared() const;

  std::shared_ptr<TweenState> state_;
};

}  // namespace sixkeys
