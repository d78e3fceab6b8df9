// The two pages of chapter 5 that go on tap by tap: the footsteps behind her, and the snapshot.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

class Strip_2_Controller : public Component {
 public:
  void StateReset();

 private:
  void Anim_NotifyShow_pic_1();
  void ActiveButton_pic_1();
  void But_pic_1_Click();
  void ActiveAnim_pic_2_End() { AcceptTaps(true); }
  void ActiveStep3();
  void Anim_Hide_End();
  METHODS(Anim_NotifyShow_pic_1, But_pic_1_Click, ActiveAnim_pic_2_End, Anim_Hide_End);

  void AcceptTaps(bool accept);
  Ref<Node> Part(const std::string& name) const { return Find("Zoom_H_Def/" + name); }

  bool isNeedActiveButton = true, isActiveClick = false;
  int _CurStep = 0;
};

class Strip_3_Controller : public Component {
 public:
  void StateReset();

 private:
  void Image_Click();
  void Click_TakeAPhoto();
  void Click_Next();
  void EnterStopAnim();
  void Pic_2AnimMoveEnd();
  void TakeAPhotoAnimEnd();
  METHODS(Image_Click, Click_TakeAPhoto, Click_Next, EnterStopAnim, Pic_2AnimMoveEnd, TakeAPhotoAnimEnd);

  void Play(std::string_view state) { Get<Animator>()->Play(state); }

  Ref<Node> pic_1, pic_2, pic_3, snapshot, TapHint;  // The hint shows while the first picture does.
  Ref<Node> Image_dialogue1, Image_dialogue2, Image_dialogue3, Image_dialogue4;
  Ref<Node> But_Next, But_TakeAPhoto, But_BackHone;
  FIELDS(pic_1, pic_2, pic_3, snapshot, TapHint, Image_dialogue1, Image_dialogue2, Image_dialogue3,
         Image_dialogue4, But_Next, But_TakeAPhoto, But_BackHone);

  int _CurStep = 0;
  bool isImageClick = true;
  bool isClick = false;  // The second tap waits for the end of a stride.
};

}  // namespace sixkeys
