/*
 * Plays the festival as a chain of clips. An accepted gesture looks up cur_Step in a table, shuts
 * input, stores the next step and plays that row's clip; the clip's end event then hides the stop
 * just left and opens input again, or starts a further clip by itself. The photo part runs on
 * buttons instead: choose, take, print, save, go on. Two flags let the photo be taken and saved
 * once, until StateReset clears them.
 */
#include "minigames/festival/music_festival_controller.h"

#include "core/audio.h"
#include "core/game_manage.h"
#include "story/photos/photo_taker.h"

namespace sixkeys {
namespace {

// A swipe straight up or down counts as one to the left.
enum class Gesture { kSwipeRight, kSwipeLeft, kAny };

// A row is looked up by the step being waited for. Its next step is stored when the gesture is
// accepted, not when the clip has ended.
struct Step {
  int number;
  Gesture gesture;
  int next;
  const char* clip;
};

// Each next value must have a row of its own, since StepOf looks it up without a test. The last
// row leads to itself for that reason.
constexpr Step kSteps[] = {
    {1, Gesture::kSwipeRight, 2, "MusicFestival_begin"},
    {2, Gesture::kSwipeRight, 3, "MusicFestival2"},
    {3, Gesture::kSwipeLeft, 4, "MusicFestival3"},
    {4, Gesture::kSwipeRight, 5, "MusicFestival4"},
    {5, Gesture::kSwipeRight, 6, "MusicFestival5"},
    {6, Gesture::kAny, 7, "MusicFestival_Stage2_2"},
    {7, Gesture::kAny, 8, "MusicFestival_Stage2_3"},
    {8, Gesture::kAny, 9, "MusicFestival_Stage2_4"},
    {9, Gesture::kAny, 10, "MusicFestival_Stage3_1"},
    {10, Gesture::kAny, 101, "MusicFestival_Stage3_2_1"},
    {101, Gesture::kAny, 102, "MusicFestival_Stage3_2_2"},
    {102, Gesture::kAny, 103, "MusicFestival_Stage3_2_3"},
    {103, Gesture::kAny, 103, "MusicFestival_Stage3_2_4"},
};

constexpr float kSecondsAtTheGate = 3;
constexpr Vec2 kPrintSize{1098, 1700}, kPrintOffset{0, 52};

// The number must be in the table, as the result of the search is used unchecked. cur_Step keeps
// to this: it takes only 1 and the next values of the rows.
const Step& StepOf(int number) { return *std::ranges::find(kSteps, number, &Step::number); }

bool Matches(Gesture gesture, Vec2 moved) {
  if (gesture == Gesture::kAny) return true;
  // A press without movement is neither swipe, or a plain tap would count as one to the left. Only
  // the sign of x decides: (12, -300) is a swipe to the right, however steep.
  return moved != Vec2{} && (moved.x > 0) == (gesture == Gesture::kSwipeRight);
}

void HideChildren(const Ref<Node>& parent) {
  for (const Ref<Node>& child : parent->Children()) child->SetActive(false);
}

}  // namespace

COMPONENT(MusicFestivalController, Component);

void MusicFestivalController::StateReset() {
  cur_Step = 1;
  isEffectiveInput = true;
  photo_taken_ = photo_saved_ = false;
  // A wait begun at the gate may still be running, and would start MusicFestival1 over the ticket.
  CancelDelays();
  Play("Ticket");
  ui_Ticket->SetActive(true);
  for (const auto& parts : {_icons, _printing, _prints, {ui_Scenes_Slide, but_Save, but_Next, _tapHint}})
    for (const Ref<Node>& part : parts) part->SetActive(false);
  for (const Ref<Node>& layer : ui_Scenes_Slide->Find("Content_Mask")->Children()) {
    // A stage layer keeps its own state and only its children are hidden. Of the other layers just
    // the background stays.
    if (layer->name.starts_with("stage")) {
      HideChildren(layer);
    } else {
      layer->SetActive(layer->name == "Image_BG");
    }
  }
  ui_Scenes_Slide->Find("Polaroid/Image_BG_black2")->SetActive(false);
  ui_Scenes_Slide->Find("Polaroid/Image_Polaroid")->SetActive(false);
}

void MusicFestivalController::OnPointerUp(const PointerEvent& event) {
  const Step& step = StepOf(cur_Step);
  if (!isEffectiveInput || !Matches(step.gesture, event.position - event.press_position)) return;
  // Asked after the gesture has matched, so swipes never reach the hold.
  if (step.gesture == Gesture::kAny && taps_held_.Swallows(event)) return;
  isEffectiveInput = false;
  but_BackHone->SetActive(false);
  _tapHint->SetActive(false);
  // The step moves on before the clip plays, so that AwaitInput finds the coming gesture at the
  // clip's end. At step 5 a swipe to the right stores 6; when input opens again, step 6 takes any
  // gesture and the tap hint shows.
  cur_Step = step.next;
  Play(step.clip);
}

void MusicFestivalController::AwaitInput(bool offer_home) {
  isEffectiveInput = true;
  but_BackHone->SetActive(offer_home);
  _tapHint->SetActive(StepOf(cur_Step).gesture == Gesture::kAny);
}

void MusicFestivalController::HideLayer(const std::string& name) {
  ui_Scenes_Slide->Find("Content_Mask/" + name)->SetActive(false);
}

void MusicFestivalController::LeaveStop(const std::string& stop, bool offer_home) {
  HideLayer(stop);
  AwaitInput(offer_home);
}

// Input has been shut since the first swipe and stays so through the wait. The end of
// MusicFestival1 opens it.
void MusicFestivalController::Notify_AnimEnd_MusicFestival_Begin() {
  ui_Ticket->SetActive(false);
  Delay(kSecondsAtTheGate, [this] { Play("MusicFestival1"); });
}

// This stop does not wait for the player: the next clip follows at once, and its end opens input.
void MusicFestivalController::Notify_AnimEnd_MusicFestival5() {
  HideLayer("Image_5");
  Play("MusicFestival_Stage2_1");
}

void MusicFestivalController::ChoosePhoto(int number) {
  // The choice is fixed once the photo is taken. The later steps hide and show nodes by this
  // number, and a change between them would leave the wrong picture on screen.
  if (!photo_taken_) ChoosePhotoNum = number;
}

void MusicFestivalController::But_TakeAPhoto() {
  // The flag is set and its old value tested in one go, so a second press neither sounds nor
  // restarts the clip.
  if (std::exchange(photo_taken_, true)) return;
  PlayEffect(EffectSoundType::PAIZHAO);
  // Photos are numbered from 1 and the lists from 0: photo 2 is _icons[1].
  _icons[ChoosePhotoNum - 1]->SetActive(true);
  Play("MusicFestival_Stage5_1");
}

void MusicFestivalController::Notify_ShowPhoto() {
  PlayEffect(EffectSoundType::DAYINZHAOPIAN);
  _icons[ChoosePhotoNum - 1]->SetActive(false);
  _printing[ChoosePhotoNum - 1]->SetActive(true);
}

// The save button comes only now, when the finished print is in view to be captured.
void MusicFestivalController::Notify_AnimEnd_MusicFestival_Stage5_1() {
  _printing[ChoosePhotoNum - 1]->SetActive(false);
  _prints[ChoosePhotoNum - 1]->SetActive(true);
  but_Save->SetActive(true);
}

void MusicFestivalController::But_Save() {
  // The button stays until the file is written; a second tap meanwhile would put the photo in twice.
  if (std::exchange(photo_saved_, true)) return;
  Get<PhotoTaker>()->Take(CentredBox(kPrintSize, kPrintOffset));
  // The ways onward and home come back in SaveConplete, so the player stays here until the save
  // has reported.
  Get<PhotoTaker>()->Save(Own(&MusicFestivalController::SaveConplete));
}

void MusicFestivalController::SaveConplete() {
  but_Save->SetActive(false);
  but_Next->SetActive(true);
  but_BackHone->SetActive(true);
  // It comes where the save button was, and a quick double tap would leave the photo unseen.
  but_Next->Get<Button>()->HoldTaps();
}

void MusicFestivalController::But_BackHone() { Game().GoHomeFrom(node()); }

}  // namespace sixkeys
