/*
 * Moves and animates the dog and the man on a walk. The dog is told its state through PlayAnim and
 * reports to TheWalk() when a jump or splash is over, while the man chooses his own state on each
 * update from the hazard he is in and whether the ground moves. For both, a jumping flag blocks
 * other states while it is set. Tapping the dog leads to feeding it, or to the purchase window
 * when there is no food.
 */
#include "pets/walk/actors.h"

#include "pets/pet_data_helper.h"
#include "pets/pet_windows.h"
#include "pets/walk/pet_game_controller.h"

namespace sixkeys {
namespace {

constexpr float kDogSwimY = -112, kManSwimY = -50;

void SetHeight(const Ref<Node>& node, float y) {
  node->SetAnchoredPosition({node->anchored_position().x, y});
}

}  // namespace

COMPONENT(KengPointsController, Component);

void KengPointsController::SetManOrDogKengPos(const Ref<Node>& transDogOrMan, bool isDog) const {
  const List<float> dog{126, PetDataHelper::IsGrown() ? 126.f : 84, 116, 150},
      man{312.3f, 286.2f, 305.59f, 331};
  // The points and heights are in the pit's own space, so the position is converted to it and back
  // again.
  const float x = node()->ToLocal(transDogOrMan->world_position()).x;
  // The number of points at or left of x is the index of the height: with points at 10, 20 and 30,
  // an x of 25 gives 2, the third one. More than three points would run past the four heights.
  const auto stretch = std::ranges::count_if(isDog ? listKengPointDog : listKengPointMan,
                                             [x](float point) { return point <= x; });
  transDogOrMan->SetWorldPosition(node()->ToWorld({x, (isDog ? dog : man)[stretch]}));
}

COMPONENT(AnimJump, Component);

void AnimJump::PutOnGround() {
  past_top_ = false;
  SetHeight(node(), 0);
}

void AnimJump::AnimJumpEvent(int whatFrame) {
  // A low frame before the top merely lifts the box; one after frame 4 ends the jump. In between
  // the height grows with the square: at the default of 24, frame 2 gives 96 and frame 4 gives
  // 384.
  if (whatFrame <= 1 && past_top_) return TheWalk().DogJumpCompleteSelfInvoke();
  SetHeight(node(), whatFrame * whatFrame * _defHeightVal);
  past_top_ |= whatFrame == 4;
}

// --- The dog

COMPONENT(DogAnimController, Component);

void DogAnimController::PlayAnim(StateDogAnim animState) {
  using enum StateDogAnim;
  // Repeating the current state does nothing, so callers may do it without restarting the clip or
  // the sound.
  if (isDogJumping || animState == currState) return;
  currState = animState;
  isDogJumping = animState == Jump;
  // Also clears the mark left by the last jump, which would otherwise end the next one at its
  // first low frame.
  box->PutOnGround();
  SetHeight(node(), animState == Swim ? kDogSwimY : 0);
  // The state is the index, so the order must follow StateDogAnim. The mood is read only on a
  // change of state, so a new mood shows the next time the dog starts to walk.
  const List<const char*> states{"isIdle", TheWalk().isDogHappy() ? "isHappyWalk" : "isUnHappyWalk", "isJump",
                                 "isSwim", "isPalsy"};
  Get<Animator>()->Play(states[static_cast<int>(animState)]);
  if (animState == Jump) PlayEffect(EffectSoundType::PetJump);
  if (animState == Palsy) PlayEffect(EffectSoundType::PetWeiqu);
  if (animState == Swim)
    EffectSoundManager::_EffectSoundManager->PlayMusic(EffectSoundType::PetYouYong, SoundKind::kEffect, true);
}

void DogAnimController::PlaySplash() {
  // Time stands still until ResetTimeScale sets it going again.
  Time().scale = 0;
  splash->SetActive(true);
  for (const Ref<Tweener>& tween : GetAll<Tweener>()) tween->Restart();
}

void DogAnimController::ResetTimeScale() {
  Time().scale = 1;
  splash->SetActive(false);
  TheWalk().AfterSplash();
}

void DogAnimController::OnDogClick() {
  UpdateFood();
  goRoot->SetActive(true);
  goRoot->Get<Tweener>()->Restart();
}

void DogAnimController::UpdateFood() { textFood->SetText(fmt::format("x{}", Pet().dogFood)); }

void DogAnimController::OnFeedClick() {
  if (Pet().dogFood <= 0) {
    // Tells the walk that the window is open; ClosePurchase clears it and shows the new amount.
    TheWalk().isPurchuseFood = true;
    return UIPetComponent::PetFoodPurchaseOpen(Own(&DogAnimController::ClosePurchase));
  }
  PlayButtonSound();
  // Saved at once: a walk left early saves nothing more, and closing the game would give the portion back.
  --Pet().dogFood;
  PetDataHelper::SaveToLocal();
  Destroy(Instantiate(goPrefabEffectHeart, node()), 2);
  CloseFoodTip();
  TheWalk().ProgressFeedValue();
}

void DogAnimController::ClosePurchase() {
  TheWalk().isPurchuseFood = false;
  UpdateFood();
}

// --- The walker

COMPONENT(ManAnimController, Component);

void ManAnimController::Enter(EnumObstacle kind, const Ref<Node>& hazard) {
  hazard_ = hazard;
  hazard_kind_ = kind;
  // With the flag still set, PlayAnim would refuse the change to Swim.
  if (kind == EnumObstacle::Lake) isManJumping = false;
}

void ManAnimController::OnUpdate() {
  PlayAnim(WantedState());
  HoldLeash();
}

ManAnimController::StateManAnim ManAnimController::WantedState() const {
  using enum StateManAnim;
  // The lake comes first, so he swims even while the ground stands still; other hazards make him
  // jump only while it moves.
  if (hazard_ && hazard_kind_ == EnumObstacle::Lake) return Swim;
  return !TheWalk().isBgRun ? Idle : hazard_ ? Jump : Walk;
}

void ManAnimController::PlayAnim(StateManAnim animState) {
  constexpr const char* kStates[] = {"isIdle", "isWalk", "isJump", "isSwim"};
  if (isManJumping || animState == currState) return;
  currState = animState;
  isManJumping = animState == StateManAnim::Jump;
  SetHeight(node(), animState == StateManAnim::Swim ? kManSwimY : 0);
  // Has to follow SetHeight, which would put him back at 0.
  if (hazard_ && hazard_kind_ == EnumObstacle::Keng)
    hazard_->GetInChildren<KengPointsController>()->SetManOrDogKengPos(node(), false);
  Get<Animator>()->Play(kStates[static_cast<int>(animState)]);
}

void ManAnimController::HoldLeash() {
  constexpr int kSegments = 10;
  const Vec2 from = leash->node()->ToLocal(hand->world_position()),
             to = leash->node()->ToLocal(TheWalk().animDogCtl->collar->world_position());
  // The closer the two are, the more the leash sags: a distance of 300 gives 60, and beyond about
  // 453 it stays at 14.
  const float sag = std::max(14.f, 0.3f * (500 - Distance(from, to)));
  leash->points.clear();
  for (int point = 0; point <= kSegments; ++point) {
    const float along = 1.f * point / kSegments;
    // The factor 4 * along * (1 - along) is 0 at both ends and 1 halfway, so the line meets hand
    // and collar and hangs lowest in between.
    leash->points.push_back(Lerp(from, to, along) - Vec2(0, 4 * sag * along * (1 - along)));
  }
}

// The whole of him can be tapped, while his tip shows.
void ManAnimController::OnButtonEventClick() {
  if (!imageTip->active_self()) return;
  PlayButtonSound();
  TheWalk().TriggerPetGameEvent(PetStory::OwnerType::Owner, PetStory::EventType::None);
}

}  // namespace sixkeys
