/*
 * Turns taps, held buttons and keys into calls on the walk, and shows its distance, attributes and
 * lessons. The walk changes `attributes` directly and then calls Refresh4Property, which redraws
 * the bars and reports an empty attribute back to it. Lessons are kept in the pet's record, and
 * using a control closes its lesson if that is on show.
 */
#include "pets/walk/ui_pet_game.h"

#include "core/game_manage.h"
#include "pets/pet_data_helper.h"
#include "pets/pet_windows.h"
#include "pets/walk/pet_game_controller.h"

namespace sixkeys {

COMPONENT(ButtonPressAndUp, Control);

void ButtonPressAndUp::OnPointerDown(const PointerEvent& event) {
  Control::OnPointerDown(event);
  // Only a press that was taken is remembered. Its release is then passed on even if the button
  // has been disabled meanwhile, so a run cannot stick.
  if ((held_ = IsInteractable())) OnButtonPressDown();
}

void ButtonPressAndUp::OnPointerUp(const PointerEvent& event) {
  Control::OnPointerUp(event);
  if (std::exchange(held_, false)) OnButtonPressUp();
}

COMPONENT(UIPetGame, Component);

void UIPetGame::OnCreated() {
  petAttributeSliders = PetAttributeSliders::CreateUnder(goRoot4Property);
  PetDataHelper::SetPetHeadIcon(progress_head);
  // The bars stay hidden behind the introduction until ButtonGuideBgClose brings them out.
  goRoot4Property->SetActive(IsGuideDone(kIntroduction));
  ShowPetGameGuild(kIntroduction);
}

void UIPetGame::OnUpdate() {
  if (guideGroup[+kIntroduction]->active_self()) return;
  if (KeyWentDown("right") && ButtonRun->TakesTapNow()) OnButtonRunPress();
  // Unlike the press, a release does not ask whether the button takes taps, since the walk may
  // have disabled it while the key was down.
  if (KeyWentUp("right")) OnButtonRunRelease();
  // Space stands for whichever of jump and swim is on screen, as the two share a place.
  if (KeyWentDown("space") && ButtonJump->TakesTapNow()) OnButtonJumpClick();
  if (KeyWentDown("space") && ButtonSwim->TakesTapNow()) OnButtonSwimPress();
  if (KeyWentUp("space")) OnButtonSwimRelease();
  ReadDebugKeys();
}

// Letter keys arrive only with --debug-keys.
void UIPetGame::ReadDebugKeys() {
  if (KeyWentDown("m")) OnButtonSwimPress();
  if (KeyWentUp("m")) OnButtonSwimRelease();
  if (KeyWentUp("g")) TheWalk().ClosePetGameEvent(attributes);
  if (KeyWentUp("r")) {
    // The defaults fill every attribute to 100.
    attributes = {};
    Refresh4Property();
  }
}

void UIPetGame::Refresh4Property() {
  petAttributeSliders->RefreshAttributesSliders(attributes, true);
  // The number counts from 1, so 0 means that nothing has run out.
  if (const int exhausted = attributes.FirstExhausted()) TheWalk().Detain(exhausted);
}

void UIPetGame::ShowDistance(float metres, int goal) {
  // The walk ends only once the goal is passed, so the text is capped: 500.3 of 500 shows as
  // 500.00.
  TextTotalM->SetText(fmt::format("{:.2f}米", std::min<float>(metres, goal)));
  SliderProcess->SetValue(metres / goal);
}

void UIPetGame::SwitchToDogSwim(bool isSwim) {
  // The flag serves as the index: false picks jump, true picks swim.
  ShowOnlyEntry({ButtonJump->node(), ButtonSwim->node()}, isSwim);
}

void UIPetGame::ButtonInteractable(bool Interactable) {
  ButtonRun->interactable = ButtonJump->interactable = ButtonSwim->interactable = Interactable;
}

// --- The buttons

void UIPetGame::OnButtonReturnClick() {
  PlayButtonSound();
  Game().ShowPetPopupUI(PetPopupType::ReturnPrompt, 1, Own(LeaveWalkForHall));
}

void UIPetGame::OnButtonRunPress() {
  TheWalk().animDogCtl->CloseFoodTip();
  PlayButtonSound();
  // Closed before the walk hears of the press, and recorded as learned only if it was showing.
  CloseGuide(kRun);
  TheWalk().PressRun();
}

void UIPetGame::OnButtonRunRelease() { TheWalk().ReleaseRun(); }

void UIPetGame::OnButtonJumpClick() {
  TheWalk().animDogCtl->CloseFoodTip();
  // A jump is the lesson of a stone and of a pit.
  for (const GuideStep step : {kJump, kPit}) CloseGuide(step);
  TheWalk().DogJump();
}

void UIPetGame::OnButtonSwimPress() {
  TheWalk().animDogCtl->CloseFoodTip();
  PlayButtonSound();
  CloseGuide(kSwim);
  TheWalk().DogSwim();
}

void UIPetGame::OnButtonSwimRelease() { TheWalk().DogStopSwim(); }

// --- The guide

bool UIPetGame::IsGuideDone(GuideStep step) { return Pet().PetGameGuideList.Contains(step); }

UIPetGame::GuideStep UIPetGame::LessonAt(EnumObstacle kind) {
  switch (kind) {
    case EnumObstacle::Stone:
      return kJump;
    case EnumObstacle::Keng:
      return kPit;
    case EnumObstacle::Lake:
      return kSwim;
  }
  // Reached only by a value outside the enum.
  return kJump;
}

void UIPetGame::ShowPetGameGuild(GuideStep step) {
  // guideGroup must follow the order of GuideStep, as the step is its index.
  if (!IsGuideDone(step)) ShowOnlyEntry(guideGroup, step);
}

void UIPetGame::CloseGuide(GuideStep step) {
  // A control used before its lesson has appeared must not count as learned, or the lesson would
  // never be shown.
  if (!guideGroup[+step]->active_self()) return;
  guideGroup[+step]->SetActive(false);
  if (AddOnce(Pet().PetGameGuideList, step)) PetDataHelper::SaveToLocal();
}

void UIPetGame::ButtonGuideBgClose() {
  goRoot4Property->SetActive(true);
  CloseGuide(kIntroduction);
  // The run lesson follows the introduction directly, unless it is already done.
  ShowPetGameGuild(kRun);
}

}  // namespace sixkeys
