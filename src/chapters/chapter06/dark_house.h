// Chapter 6's first strip. It stops at the front door for two taps, and at its end four pairs of eyes open
// in the dark and go on blinking.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

class Strip_1_Chapter6 : public Component {
 public:
  void StateReset();

 private:
  struct Watcher {
    Ref<Node> open, closed, dialogue;
    FIELDS(open, closed, dialogue);
  };

  void OnStarted() override;
  void OnScroll(Vec2 position);
  void HoldAtDoor(bool held);
  void Click_Image3(int num);
  void HiddenImage3(int num);
  void EyeAnimOpenEye(int num);
  void EyeAnimOpenEyeEnd();
  void RandonBlink();
  void Blink_Begin(int num) { ShutEyes(num, true); }
  void Blink_End(int num) { ShutEyes(num, false); }
  void ShutEyes(int num, bool shut);
  void But_Strip_1_Next();

  Ref<ScrollView> _scrollRect;
  Ref<Node> Image_3, Image_3_2, Image_3_3, But_Next, But_BackHone;
  List<Watcher> watchers_;  // In the order in which they open their eyes.
  FIELDS(_scrollRect, Image_3, Image_3_2, Image_3_3, But_Next, But_BackHone, watchers_);
  METHODS(Click_Image3, HiddenImage3, EyeAnimOpenEye, EyeAnimOpenEyeEnd, Blink_Begin, Blink_End,
          But_Strip_1_Next);

  bool isNeedStopSlide = true, isNeedEyeAnim = true;
  int RandonNumMax = 2;
  RandomSource random{1000};
};

}  // namespace sixkeys
