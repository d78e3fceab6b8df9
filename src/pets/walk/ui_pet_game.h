// The controls of a walk, its guide, and the dog's attributes while it lasts. The right arrow runs and Space
// jumps, so that both can be done at once with a mouse.
#pragma once

#include "pets/walk/actors.h"
#include "pets/walk/attribute_bars.h"

namespace sixkeys {

// A button that is held. It always hears of the release of a press that it took, and looks pressed until
// then, wherever the finger has gone, since it still works.
class ButtonPressAndUp : public Control {
 public:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPressExit(const PointerEvent&) override {}

 private:
  Signal<> OnButtonPressDown, OnButtonPressUp;
  bool held_ = false;
  FIELDS(OnButtonPressDown, OnButtonPressUp);
};

class UIPetGame : public Component {
 public:
  // The record keeps the numbers of those that are done. Each hazard has a lesson, shown the first time the
  // dog comes to one.
  enum GuideStep { kIntroduction, kRun, kJump, kSwim, kPit };
  static GuideStep LessonAt(EnumObstacle kind);

  PetAttributes attributes;

  // Shows the attributes, and stops the walk when one has run out.
  void Refresh4Property();
  void ShowDistance(float metres, int goal);
  void SwitchToDogSwim(bool isSwim);
  void ButtonInteractable(bool Interactable);

  static bool IsGuideDone(GuideStep step);
  void ShowPetGameGuild(GuideStep step);

 private:
  void OnCreated() override;
  void OnUpdate() override;
  void ReadDebugKeys();
  void OnButtonReturnClick();
  void OnButtonRunPress();
  void OnButtonRunRelease();
  void OnButtonJumpClick();
  void OnButtonSwimPress();
  void OnButtonSwimRelease();
  void ButtonGuideBgClose();
  // If it is the one on show.
  void CloseGuide(GuideStep step);

  Ref<Node> goRoot4Property;
  Ref<Image> progress_head;
  Ref<Text> TextTotalM;
  Ref<Slider> SliderProcess;
  Ref<Control> ButtonRun, ButtonJump, ButtonSwim;
  List<Ref<Node>> guideGroup;  // By step, each with its own pointer.
  FIELDS(progress_head, goRoot4Property, TextTotalM, SliderProcess, ButtonRun, ButtonJump, ButtonSwim,
         guideGroup);
  METHODS(OnButtonReturnClick, OnButtonRunPress, OnButtonRunRelease, OnButtonJumpClick, OnButtonSwimPress,
          OnButtonSwimRelease, ButtonGuideBgClose);

  Ref<PetAttributeSliders> petAttributeSliders;
};

}  // namespace sixkeys
