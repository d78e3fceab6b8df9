// Chapter 3's festival. Swipes lead through the grounds and taps through the talk; each plays one clip, whose
// last event lets the next gesture count. It ends with an instant photo for the album.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

class MusicFestivalController : public Component, public PointerHandler {
 public:
  // Run at each tap of the last button.
  Action EndAction;

  // Back to the ticket. The chosen photo stays.
  void StateReset();

 private:
  unsigned HandledEvents() const override { return kPressEvents; }
  // Shown again, it lets taps go by a moment, so that one made as it comes back passes no line unread.
  void OnEnabled() override { taps_held_.Hold(); }
  void OnPointerUp(const PointerEvent& event) override;
  void Play(std::string_view clip) { Get<Animator>()->Play(clip, 1); }
  void HideLayer(const std::string& name);
  void AwaitInput(bool offer_home);
  void LeaveStop(const std::string& stop, bool offer_home);

  void Notify_Anim_CheckIn() { ui_Scenes_Slide->SetActive(true); }
  void Notify_AnimEnd_MusicFestival_Begin();
  void Notify_AnimEnd_MusicFestival1() { LeaveStop("Image_door", true); }
  void Notify_AnimEnd_MusicFestival2() { LeaveStop("Image_2", false); }
  void Notify_AnimEnd_MusicFestival3() { LeaveStop("Image_3", false); }
  void Notify_AnimEnd_MusicFestival4() { LeaveStop("Image_4", false); }
  void Notify_AnimEnd_MusicFestival5();
  void Notify_AnimEnd_MusicFestival_Stage2_1() { LeaveStop("Image_car", true); }
  void Notify_AnimEnd_MusicFestival_Stage3_2() { Play("MusicFestival_Stage3_3"); }
  void Notify_AnimEnd_MusicFestival_Stage3_3() { Play("MusicFestival_TakeAPhoto_loop"); }
  void Notify_ShowPhoto();
  void Notify_AnimEnd_MusicFestival_Stage5_1();

  void ChoosePhoto(int number);
  void But_TakeAPhoto();
  void But_Save();
  void SaveConplete();
  void But_Next() { EndAction(); }
  void But_BackHone();

  int ChoosePhotoNum = 1, cur_Step = 1;
  bool isEffectiveInput = true, photo_taken_ = false, photo_saved_ = false;
  TapHold taps_held_;  // Asked only in the talk; the swipes along the way go as they always did.

  Ref<Node> ui_Ticket, ui_Scenes_Slide, but_BackHone, but_Save, but_Next, _tapHint;
  // Each photo as it is frozen in the viewfinder, comes out of the camera, and is held in the hand.
  List<Ref<Node>> _icons, _printing, _prints;
  FIELDS(ui_Ticket, ui_Scenes_Slide, but_BackHone, but_Save, but_Next, _tapHint, _icons, _printing, _prints);
  METHODS(AwaitInput, Notify_Anim_CheckIn, Notify_AnimEnd_MusicFestival_Begin, Notify_AnimEnd_MusicFestival1,
          Notify_AnimEnd_MusicFestival2, Notify_AnimEnd_MusicFestival3, Notify_AnimEnd_MusicFestival4,
          Notify_AnimEnd_MusicFestival5, Notify_AnimEnd_MusicFestival_Stage2_1,
          Notify_AnimEnd_MusicFestival_Stage3_2, Notify_AnimEnd_MusicFestival_Stage3_3, Notify_ShowPhoto,
          Notify_AnimEnd_MusicFestival_Stage5_1, ChoosePhoto, But_TakeAPhoto, But_Save, But_Next,
          But_BackHone);
};

}  // namespace sixkeys
