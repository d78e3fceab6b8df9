// What stands behind a Tween handle or a Tweener: a place on a timeline, and what that place shows.
#pragma once

#include "engine/animation/property.h"
#include "engine/animation/tween.h"

namespace sixkeys {

struct TweenState {
  enum class Shape { kStraight, kShorterTurn, kShake, kSequence };
  struct Step {
    std::shared_ptr<TweenState> tween;
    double start = 0;
  };

  // Both add it to the world's tweens. A target that lacks the property is a scene error.
  static std::shared_ptr<TweenState> Start(const Ref<SceneObject>& target, float seconds);
  static std::shared_ptr<TweenState> Start(const Ref<SceneObject>& target, const Property& property,
                                           Amount to, float seconds);

  bool alive() const { return !killed && target && (!property || holder); }
  // With its delay and all its loops.
  double Length() const;
  void Advance(float seconds);
  void Seek(double to);
  void Finish();
  void Kill();
  // Reads the present value and settles both ends.
  void Begin();
  void SettleEnds();
  // Back to before its delay, showing its start if it has one yet.
  void Rewind();
  void AddStep(const std::shared_ptr<TweenState>& step, double start);

  Ref<SceneObject> target, holder;
  const Property* property = nullptr;
  Callback<Amount> set;  // In place of a property.
  Shape shape = Shape::kStraight;
  Amount given, present, first, last;
  std::optional<Amount> from;
  std::vector<Step> steps;

  double seconds = 0, delay = 0, time = 0;
  int loops = 1;
  LoopType loop = LoopType::Restart;
  EaseType ease = EaseType::Unset;
  Action on_complete;
  bool relative = false, reversed = false, unscaled = false;
  bool kept = false;    // Stays when it has completed, to be played again.
  bool nested = false;  // Moved by a sequence.
  bool begun = false, paused = false, backwards = false, finished = false, killed = false;

 private:
  void Show(int cycle, float progress);
  void ShowValue(int cycle, float eased);
  void RunStepsTo(double place);
  void UndoStepsTo(double place);

  int cycle_ = 0;
};

}  // namespace sixkeys
