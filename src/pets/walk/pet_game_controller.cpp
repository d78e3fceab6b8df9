/*
 * Runs one walk as a set of flags that buttons, triggers and the frame update change together.
 * isBgRun decides whether the course scrolls, hazard_ whether something holds the dog, and isEnd
 * whether the walk is over. Costs pass through Spend, which refreshes the bars and can thereby end
 * the walk in the middle of a call. Each frame the dog is placed first, then the course scrolls
 * and drains attributes, and last come the checks for collapse and for the goal.
 */
#include "pets/walk/pet_game_controller.h"

#include "core/game_manage.h"
#include "engine/animation/contacts.h"
#include "pets/cards/story_screen.h"
#include "pets/pet_data_helper.h"
#include "pets/pet_popup.h"
#include "pets/pet_windows.h"
#include "pets/walk/course.h"

namespace sixkeys {
namespace {

using enum EnumObstacle;
using Dog = DogAnimController::StateDogAnim;

// Canvas units ahead of the walker, and before a stone.
constexpr float disDogToMan = 500, disDogToManInit = 250, disDogToStone = 120;
// Camera units a second.
constexpr float dogRightSpeed = 4, kCatchUpSpeed = 0.5f;

const GlobalInfo& Costs() { return ThePetTables().global; }

// An entry by a breed's or a lead's number.
const Template& EntryFor(auto which, const List<Template>& templates) {
  // The numbers start at 1, the list at 0.
  return templates[static_cast<int>(which) - 1];
}

void StopSwimmingSound() {
  if (const auto sounds = EffectSoundManager::_EffectSoundManager)
    sounds->StopAudioSound(EffectSoundType::PetYouYong);
}

}  // namespace

COMPONENT(PetGameController, Component);

void PetGameController::OnCreated() {
  instance = this;
  TotalFinishMiConfig = PetDataHelper::CurrentPetLevelConfig().GameDistance;
  // After the swap camera_size holds the camera's former size, which OnDestroyed puts back.
  if ((camera_ = GetInParents<Canvas>()->camera)) std::swap(camera_->size, camera_size);
  course->Init();
  CreateActors();
}

void PetGameController::OnDestroyed() {
  Time().scale = 1;
  StopSwimmingSound();
  if (camera_) camera_->size = camera_size;
  Destroy(PetPopup::return_prompt);
  // A walk can end under its own windows, with run held: they would answer a walk that is gone.
  UIPetComponent::uiPetFoodPurchase.Close();
  for (const auto owner : {PetStory::OwnerType::Pet, PetStory::OwnerType::Owner, PetStory::OwnerType::Npc})
    PetStoryScreen::WindowOf(owner).Close();
}

void PetGameController::CreateActors() {
  animManCtl = Instantiate<ManAnimController>(EntryFor(Pet().Partner(), walkers), goRootMan);
  animDogCtl = Instantiate<DogAnimController>(
      EntryFor(Pet().Breed(), PetDataHelper::IsGrown() ? grown_dogs : puppies), goRootDog);
  animDogCtl->node()->SetAnchoredPosition({disDogToManInit, 0});
}

// --- Each frame

void PetGameController::OnUpdate() {
  if (isEnd) return;
  KeepDogInPlace();
  if (isBgRun) {
    DrainByWalking(course->Scroll(FrameTime()));
    uiController->ShowDistance(course->metres(), TotalFinishMiConfig);
  }
  UpdateSwim4Property();
  // Draining or floating may just have emptied an attribute and ended the walk through Detain.
  // Without this second check the same frame could also finish it.
  if (isEnd) return;
  UpdateBody();
  if (course->metres() > TotalFinishMiConfig) Finish();
}

void PetGameController::KeepDogInPlace() {
  // A held dog stands where the hazard put it, so it must not be pulled back to its place.
  if (hazard_) return;
  const Ref<Node> dog = animDogCtl->node();
  if (dog->anchored_position().x >= disDogToMan) {
    dog->SetAnchoredPosition({disDogToMan, dog->anchored_position().y});
    // This happens once, on first reaching its place: the course starts at once if run is still
    // held.
    if (!std::exchange(isBeginGame, true)) isBgRun = isRunPress;
    return;
  }
  if (!isBeginGame) isBgRun = false;
  if (!isRunPress || isPalsy) return;
  if (!isBeginGame) animDogCtl->PlayAnim(Dog::Walk);
  // At the start the dog walks up at 4.5 camera units a second. Later, when a hazard has left it
  // behind, it regains its place at 0.5 while the course scrolls.
  const float speed = kCatchUpSpeed + (isBeginGame ? 0 : dogRightSpeed);
  dog->SetWorldPosition(dog->world_position() + Vec2(speed * FrameTime(), 0));
}

void PetGameController::DrainByWalking(float moved) {
  for (int kind = 0; kind < PetAttributes::kCount; ++kind) {
    const int metres = Costs().PetWalk[2 * kind], points = Costs().PetWalk[2 * kind + 1];
    // The zero checks come first, as points is a divisor. With 10 metres and 2 points, one point
    // goes every 3900 units, or 5 metres.
    if (metres == 0 || points == 0 || (walked_[kind] += moved) < oneMi * metres / points) continue;
    walked_[kind] = 0;
    List<int> point(PetAttributes::kCount);
    point[kind] = 1;
    Spend(point);
  }
}

void PetGameController::UpdateSwim4Property() {
  // Only time afloat without swimming counts, and a stroke or the shore sets it back to 0.
  timeSwim = Touches(Lake) && !isSwimPress ? timeSwim + FrameTime() : 0;
  if (timeSwim <= 1) return;
  timeSwim = 0;
  // The second is used up even when nothing is charged, so no debt builds up while food is being
  // bought or before the swim lesson is done.
  if (!isPurchuseFood && UIPetGame::IsGuideDone(UIPetGame::kSwim)) Spend(Costs().PetSwim);
}

// Exactly at the limit the dog stays as it is.
void PetGameController::UpdateBody() {
  // With a limit of 20 the dog collapses at 19 and gets up at 21. The gap keeps it from flickering
  // between the two.
  const int spare = uiController->attributes.values[PetAttributes::kBody] - ThePetTables().scene.LimitBody;
  if (isPalsy && spare > 0) {
    isPalsy = false;
    animDogCtl->PlayAnim(Dog::Idle);
    RefreshButtons();
  } else if (!isPalsy && spare < 0 && !Touches(Keng) && !Touches(Lake)) {
    // This must be set before StopWalk, which would otherwise play the idle animation. In a pit or
    // a lake the collapse waits until the dog is out.
    isPalsy = true;
    StopWalk();
    animDogCtl->PlayAnim(Dog::Palsy);
    animDogCtl->OnDogClick();
    RefreshButtons();
  }
}

// The walk is done: a dog that reaches the end in a lake no longer splashes under the card that says so.
void PetGameController::Finish() {
  isEnd = true;
  StopSwimmingSound();
  Game().ShowPetPopupUI(PetPopupType::CompleteShare, 1);
  StopWalk();
  RefreshButtons();
  PetDataHelper::FinishWalk(uiController->attributes.FirstExhausted() != 0, TotalFinishMiConfig);
}

// The walk is over: a dog that runs off from a lake no longer splashes under the card that says so.
void PetGameController::Detain(int attribute) {
  // Each refresh with an empty attribute calls this again, so only the first call may show the
  // card. It also does nothing once Finish has run.
  if (std::exchange(isEnd, true)) return;
  StopSwimmingSound();
  Game().ShowPetPopupUI(PetPopupType::Detainment, attribute);
  StopWalk();
  RefreshButtons();
}

void PetGameController::RefreshButtons() {
  uiController->ButtonInteractable(!isEnd && !isPalsy && !isEventTrigger);
}

void PetGameController::Spend(const List<int>& costs) {
  // The costs are positive and are taken off here. The refresh may call Detain, so isEnd can be
  // true on return.
  uiController->attributes.Add(costs, -1);
  uiController->Refresh4Property();
}

void PetGameController::ProgressFeedValue() {
  uiController->attributes.Add(Costs().PetFeed);
  uiController->Refresh4Property();
}

bool PetGameController::isDogHappy() const {
  return uiController->attributes.values[PetAttributes::kMood] >= ThePetTables().scene.LimitHappy;
}

// --- The buttons

void PetGameController::PressRun() {
  isRunPress = true;
  if (!hazard_) return ContinueGame();
  // Pushing against a stone costs points at each press. The press is still remembered, so the dog
  // runs on after its jump.
  if (Touches(Stone) && !animDogCtl->isDogJumping) Spend(Costs().PetStone);
}

void PetGameController::ReleaseRun() {
  isRunPress = false;
  // While a hazard holds the dog, letting go must not stop the course, or a jump would not carry
  // it over.
  if (!hazard_) StopWalk();
}

void PetGameController::ContinueGame() {
  if (!isBeginGame || isPalsy) return;
  isBgRun = true;
  animDogCtl->PlayAnim(Dog::Walk);
}

void PetGameController::StopWalk() {
  // Run is cleared too, so a button still held has no effect until it is pressed again.
  isBgRun = isRunPress = false;
  PlayDogAnimToIdleNotSwim();
}

void PetGameController::PlayDogAnimToIdleNotSwim() {
  if (!Touches(Lake) && !isPalsy) animDogCtl->PlayAnim(Dog::Idle);
}

void PetGameController::DogJump() {
  if (animDogCtl->isDogJumping || Touches(Lake) || Time().scale == 0) return;
  PlayButtonSound();
  // A dog that is held up is carried over, whether or not run is held.
  if (hazard_) hazard_->Find<ContactBox>("DogTrigger")->SetEnabled(false);
  // The hazard's contact box is off by now, so the dog does not meet it again on the way over.
  isBgRun = isRunPress || hazard_;
  animDogCtl->PlayAnim(Dog::Jump);
  Spend(Costs().PetJump);
}

void PetGameController::DogJumpCompleteSelfInvoke() {
  // The hazard must be let go first, so that KeepDogInPlace moves the dog again from the next
  // frame.
  hazard_ = {};
  animDogCtl->isDogJumping = false;
  if (isPalsy) return animDogCtl->PlayAnim(Dog::Palsy);
  animDogCtl->PlayAnim(Dog::Idle);
  isRunPress ? ContinueGame() : StopWalk();
}

void PetGameController::DogSwim() { isBgRun = isSwimPress = Touches(Lake); }

void PetGameController::DogStopSwim() {
  // Releasing Space after a jump also ends up here. Without a swim in progress it must leave a run
  // alone.
  if (std::exchange(isSwimPress, false)) isBgRun = false;
}

// --- Hazards

void PetGameController::DogMeets(EnumObstacle kind, const Ref<Node>& hazard) {
  whatDogObstacle = kind;
  hazard_ = hazard;
  // Meeting a hazard cancels a held run and a jump under way, so the player has to act anew.
  isRunPress = isBgRun = animDogCtl->isDogJumping = false;
  if (kind != Lake) return animDogCtl->PlaySplash();
  uiController->SwitchToDogSwim(true);
  animDogCtl->PlayAnim(Dog::Swim);
}

void PetGameController::AfterSplash() {
  // The hazard may have been let go since the splash began, and then there is nothing to place or
  // charge.
  if (!hazard_) return;
  const Ref<Node> dog = animDogCtl->node();
  StopWalk();
  if (Touches(Keng)) {
    hazard_->GetInChildren<KengPointsController>()->SetManOrDogKengPos(dog, true);
  } else {
    dog->SetWorldPosition(hazard_->ToWorld({-disDogToStone, 0}));
  }
  Spend(Touches(Keng) ? Costs().PetKeng : Costs().PetStone);
}

void PetGameController::DogLeavesLake() {
  StopSwimmingSound();
  // Cleared before StopWalk, which leaves the swimming animation on for as long as the dog touches
  // a lake.
  hazard_ = {};
  isSwimPress = false;
  uiController->SwitchToDogSwim(false);
  isRunPress ? ContinueGame() : StopWalk();
}

// --- Story events

void PetGameController::DogReachesEvent(const Ref<Node>& marker) {
  isEventTrigger = true;
  event_marker_ = marker;
  marker->SetActive(true);
  StopWalk();
  RefreshButtons();
}

void PetGameController::TriggerPetGameEvent(PetStory::OwnerType ownerType, PetStory::EventType petType) {
  const StoryCards cards = PetDataHelper::DrawStory(ownerType, petType);
  // With no story to show, the event closes with the attributes unchanged. Otherwise the buttons
  // would stay disabled.
  if (cards.empty()) return ClosePetGameEvent(uiController->attributes);
  PetStoryScreen::WindowOf(ownerType).Open()->Get<PetStoryScreen>()->StartStory(cards);
}

void PetGameController::ClosePetGameEvent(PetAttributes now) {
  isEventTrigger = false;
  if (const Ref<Node> marker = std::exchange(event_marker_, {})) marker->SetActive(false);
  RefreshButtons();
  uiController->attributes = now;
  // Refreshed last, since the story may have emptied an attribute and Detain then disables the
  // buttons again.
  uiController->Refresh4Property();
}

}  // namespace sixkeys
