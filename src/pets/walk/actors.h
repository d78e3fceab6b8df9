// The dog and the lead who walks it. Their templates have an animator whose states are named here.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

ENUM(EnumObstacle, Stone, Keng, Lake);  // Keng is a pit.

// How deep the two stand in a pit. Each has three points, which split it into four stretches.
class KengPointsController : public Component {
 public:
  void SetManOrDogKengPos(const Ref<Node>& transDogOrMan, bool isDog) const;

 private:
  List<float> listKengPointDog, listKengPointMan;
  FIELDS(listKengPointDog, listKengPointMan);
};

// On the dog's contact box, which its jump clip lifts in steps while the figure flies a smooth arc.
class AnimJump : public Component {
 public:
  void PutOnGround();

 private:
  void AnimJumpEvent(int whatFrame);

  int _defHeightVal = 24;
  bool past_top_ = false;
  FIELDS(_defHeightVal);
  METHODS(AnimJumpEvent);
};

class DogAnimController : public Component {
 public:
  enum class StateDogAnim { Idle, Walk, Jump, Swim, Palsy };

  bool isDogJumping = false;
  Ref<Node> collar;

  // Nothing interrupts a jump.
  void PlayAnim(StateDogAnim animState);
  // Freezes the walk for a moment, after a stone or a pit.
  void PlaySplash();
  // Offers food.
  void OnDogClick();
  void CloseFoodTip() { goRoot->SetActive(false); }

 private:
  void ResetTimeScale();
  void OnFeedClick();
  void ClosePurchase();
  void UpdateFood();

  Ref<Node> goRoot, splash;
  Ref<Text> textFood;
  Ref<AnimJump> box;
  Template goPrefabEffectHeart;
  StateDogAnim currState = StateDogAnim::Idle;
  FIELDS(collar, goRoot, splash, textFood, box, goPrefabEffectHeart);
  METHODS(OnDogClick, OnFeedClick, ResetTimeScale);
};

// He needs no steering: he jumps and swims by himself.
class ManAnimController : public Component {
 public:
  Ref<Node> imageTip;  // Says that he has something to tell.

  void Enter(EnumObstacle kind, const Ref<Node>& hazard);
  void Leave() { hazard_ = {}; }

 private:
  enum class StateManAnim { Idle, Walk, Jump, Swim };

  void OnUpdate() override;
  StateManAnim WantedState() const;
  void PlayAnim(StateManAnim animState);
  void HoldLeash();
  void OnManJumpEnd() { isManJumping = false; }
  void OnButtonEventClick();

  Ref<Node> hand;
  Ref<Line> leash;
  FIELDS(imageTip, hand, leash);
  METHODS(OnManJumpEnd, OnButtonEventClick);

  Ref<Node> hazard_;
  EnumObstacle hazard_kind_ = EnumObstacle::Stone;
  StateManAnim currState = StateManAnim::Idle;
  bool isManJumping = false;
};

}  // namespace sixkeys
