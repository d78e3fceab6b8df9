/*
 * Drives a scrolling strip that stops once at a door and later sets off eyes that open and blink.
 * OnScroll is the way in: it first holds the strip, and Click_Image3 and HiddenImage3 then take
 * the pictures through two numbered stages until the second lets the strip go. Further down,
 * OnScroll starts the eye animation once, and EyeAnimOpenEye brings in the watchers by number. The
 * two isNeed flags keep these stops in order, and StateReset sets both again.
 */
#include "chapters/chapter06/dark_house.h"

#include "core/game_manage.h"

namespace sixkeys {
namespace {

constexpr float kDoorStop = 0.613f, kEyesOpenAt = 0.08f;
constexpr int kBlinkLayer = 1;

}  // namespace

COMPONENT(Strip_1_Chapter6, Component);

void Strip_1_Chapter6::OnStarted() { _scrollRect->on_change.Add(Own(&Strip_1_Chapter6::OnScroll)); }

void Strip_1_Chapter6::StateReset() {
  RandonNumMax = 2;
  isNeedStopSlide = isNeedEyeAnim = true;
  HoldAtDoor(false);
  Image_3->SetActive(true);
  for (const Ref<Node>& part : {Image_3_2, Image_3_3, But_Next}) part->SetActive(false);
  for (const Watcher& watcher : watchers_)
    for (const Ref<Node>& part : {watcher.open, watcher.closed, watcher.dialogue}) part->SetActive(false);
  // Ends the repeating blink of an earlier showing. Without this, the next EyeAnimOpenEye(1) would
  // start a second one beside it.
  CancelDelays();
  Get<Animator>()->Play("New State");
  Get<Animator>()->Play("Stare", kBlinkLayer);
}

// The position falls as the strip goes on. At 0.60 the strip is pulled back to 0.613 and held;
// once released, 0.50 does nothing and 0.07 starts the eyes, a single time because the exchange
// clears the flag. The kDoorStop position itself passes the first test, so enabled() is what keeps
// a change reported during the hold from holding again.
void Strip_1_Chapter6::OnScroll(Vec2 position) {
  if (isNeedStopSlide) {
    if (position.y <= kDoorStop && _scrollRect->enabled()) HoldAtDoor(true);
  } else if (position.y <= kEyesOpenAt && std::exchange(isNeedEyeAnim, false)) {
    Get<Animator>()->Play("Strip_1_EyeAnim");
    But_BackHone->SetActive(false);
  }
}

void Strip_1_Chapter6::HoldAtDoor(bool held) {
  _scrollRect->SetEnabled(!held);
  // A fast swipe would carry the door out of sight.
  if (held) _scrollRect->SetVerticalPosition(kDoorStop);
  Image_3->Get<Button>()->SetEnabled(held);
  Image_3->Find("Hint")->SetActive(held);
  But_BackHone->SetActive(!held);
}

void Strip_1_Chapter6::Click_Image3(int num) {
  Get<Animator>()->Play(fmt::format("Strip_1_Image3_Anim{}", num));
  (num == 1 ? Image_3_2 : Image_3_3)->SetActive(true);
}

// Stage 1 only takes away the first picture. Stage 2 also clears isNeedStopSlide before the
// release, or the next scroll event at or below the door would hold the strip again.
void Strip_1_Chapter6::HiddenImage3(int num) {
  if (num == 1) return Image_3->SetActive(false);
  Image_3_2->SetActive(false);
  isNeedStopSlide = false;
  HoldAtDoor(false);
}

void Strip_1_Chapter6::EyeAnimOpenEye(int num) {
  watchers_[num - 1].open->SetActive(true);
  watchers_[num - 1].dialogue->SetActive(true);
  // The upper bound for the blinks follows the latest watcher to open: 2 after the first, 5 after
  // the fourth. Only the first starts the repeat, and later ones just widen its range.
  RandonNumMax = num + 1;
  if (num == 1) Repeat(1, 1.2f, &Strip_1_Chapter6::RandonBlink);
}

void Strip_1_Chapter6::EyeAnimOpenEyeEnd() {
  But_Next->SetActive(true);
  But_BackHone->SetActive(true);
}

void Strip_1_Chapter6::RandonBlink() {
  Get<Animator>()->Play(fmt::format("Strip_1_BlinkAnim_Eye{}", random.Integer(1, RandonNumMax)), kBlinkLayer);
}

void Strip_1_Chapter6::ShutEyes(int num, bool shut) { watchers_[num - 1].closed->SetActive(shut); }

void Strip_1_Chapter6::But_Strip_1_Next() {
  CancelDelays();
  Game().EnterStrip_2_Chapter6();
}

}  // namespace sixkeys
