#include "chapters/chapter05/strip_controllers.h"

#include "core/audio.h"
#include "core/game_manage.h"

namespace sixkeys {
namespace {

constexpr float kSecondsBeforeFirstTap = 3.5f;
// Longer than the photo's flash, at whose end the shutter is hidden.
constexpr float kShutterSeconds = 2;

void Swap(const List<Ref<Node>>& hide, const List<Ref<Node>>& show) {
  for (const Ref<Node>& part : hide) part->SetActive(false);
  for (const Ref<Node>& part : show) part->SetActive(true);
}

}  // namespace

COMPONENT(Strip_2_Controller, Component);

void Strip_2_Controller::StateReset() {
  CancelDelays();
  _CurStep = 0;
  isNeedActiveButton = true;
  AcceptTaps(false);
  Swap({node(), Part("Image_pic_1"), Part("Image_pic_2"), Part("Image_pic_2_2")}, {});
}

void Strip_2_Controller::Anim_NotifyShow_pic_1() {
  Part("Image_pic_1")->SetActive(true);
  if (isNeedActiveButton) Delay(kSecondsBeforeFirstTap, &Strip_2_Controller::ActiveButton_pic_1);
}

void Strip_2_Controller::ActiveButton_pic_1() {
  isNeedActiveButton = false;
  AcceptTaps(true);
}

void Strip_2_Controller::But_pic_1_Click() {
  if (!isActiveClick) return;
  AcceptTaps(false);
  switch (_CurStep++) {
    case 0:
      Get<Animator>()->Play("Strip_2_Anim_Pic_2Move");
      return Part("Image_pic_2")->SetActive(true);
    case 1:
      Swap({Part("Image_pic_2")}, {Part("Image_pic_2_2")});
      // Not at once, or the second tap of a quick double tap would fade the picture out unread, however late
      // it is let go.
      Part("Image_pic_1")->Get<Button>()->HoldTaps();
      Delay(kSettleSeconds, [this] { AcceptTaps(true); });
      return;
    case 2:
      return ActiveStep3();
  }
}

void Strip_2_Controller::ActiveStep3() { Get<Animator>()->Play("Strip_2_Anim_Hide"); }

void Strip_2_Controller::Anim_Hide_End() {
  StateReset();
  Game().EnterStrip_3_Chapter5();
}

void Strip_2_Controller::AcceptTaps(bool accept) {
  isActiveClick = accept;
  Part("TapHint")->SetActive(accept);
}

COMPONENT(Strip_3_Controller, Component);

void Strip_3_Controller::StateReset() {
  _CurStep = 0;
  isClick = false;
  isImageClick = true;
  Swap({pic_2, pic_3, snapshot, Image_dialogue1, Image_dialogue2, Image_dialogue3, Image_dialogue4,
        But_TakeAPhoto, But_Next},
       {pic_1, TapHint, But_BackHone});
}

void Strip_3_Controller::Image_Click() {
  // A tap while the second bubble waits for the end of her stride would go past it unseen.
  if (!isImageClick || isClick) return;
  switch (_CurStep++) {
    case 0:
      Swap({But_BackHone}, {Image_dialogue1});
      return Play("Strip_3_Anim_Step_1");
    case 1:
      isClick = true;
      return;
    case 2:
      return Swap({Image_dialogue1}, {Image_dialogue3});
    case 3:
      return Swap({Image_dialogue2}, {Image_dialogue4});
    case 4:
      isImageClick = false;
      Play("Strip_3_Anim_pic_2_move");
      return pic_2->SetActive(true);
    case 5:
      return Swap({pic_1, TapHint, pic_2, Image_dialogue3, Image_dialogue4},
                  {pic_3, But_TakeAPhoto, But_BackHone});
  }
}

void Strip_3_Controller::EnterStopAnim() {
  if (!std::exchange(isClick, false) || _CurStep != 2) return;
  Image_dialogue2->SetActive(true);
  Play("New State");
}

void Strip_3_Controller::Pic_2AnimMoveEnd() {
  isImageClick = true;
  But_BackHone->SetActive(true);
}

void Strip_3_Controller::Click_TakeAPhoto() {
  // One shot: the shutter takes no second tap while its flash plays.
  But_TakeAPhoto->Get<Button>()->HoldTaps(kShutterSeconds);
  PlayEffect(EffectSoundType::PAIZHAO);
  But_BackHone->SetActive(false);
  Play("Strip_3_Anim_TakeAPhoto");
}

// The button that comes where the shutter was holds its taps a moment, so that a second tap meant for the
// shutter does not pass the blurred photo unseen.
void Strip_3_Controller::TakeAPhotoAnimEnd() {
  Swap({But_TakeAPhoto}, {But_Next, But_BackHone});
  But_Next->Get<Button>()->HoldTaps();
}

void Strip_3_Controller::Click_Next() {
  Game().EnterMessageUI();
  SetActive(false);
}

}  // namespace sixkeys
