// Small components that show one thing.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

// Lets the node's animator run for a while, such as a talking mouth, and then freezes it.
class AnimationAssist : public Component {
 public:
  Signal<> _overAction;
  float _timeValue = 1, _refreshValue = 0.0001f;  // The budget that a step uses, and its wait in frames.
  FIELDS(_overAction, _timeValue, _refreshValue);
  Action _endAction;

  // For about `time` frames, counted anew if it is running.
  void PlayAnimator(float time);
  // For an event at the clip's end.
  void OverAnimation();
  METHODS(PlayAnimator, OverAnimation);

 private:
  Routine Timekeeping();

  float _playTime = 0;
  Running countdown_;
};

// A ring: the radial image "Process" and the percentage in "Indicator".
class CircleProcessBar : public Component {
 public:
  bool bShowIndicator = false;
  FIELDS(bShowIndicator);

  void SetProgressValue(float value);

  void OnCreated() override;
};

// Shows a node while the button is pressed.
class ButtonStatus : public Component, public PointerHandler {
 public:
  Ref<Node> show;
  FIELDS(show);

  unsigned HandledEvents() const override { return kPressEvents; }
  void OnPointerDown(const PointerEvent&) override { show->SetActive(true); }
  void OnPointerUp(const PointerEvent&) override { show->SetActive(false); }
};

// Colours the fill of the node's slider by its value.
class SliderColor : public Component {
 public:
  List<Color> colors{{1, 0, 0, 1}, {1, 0.92f, 0.016f, 1}, {0, 1, 0, 1}};
  FIELDS(colors);

  void RefreshColor(float val);

  void OnStarted() override;

 private:
  Ref<Image> fill() const { return Find<Slider>("")->fill->Find<Image>(""); }
};

// Zooms a camera with the wheel.
class MoveAndScroll : public Component, public PointerHandler {
 public:
  Ref<Camera> mainCamera;
  float view = 60;  // The field of view in degrees; 60 shows the scene at its own size.
  FIELDS(mainCamera, view);

  unsigned HandledEvents() const override { return kWheelEvents; }
  void OnWheel(Vec2 notches) override;
};

namespace ChangeFontWindow {

// The width of the text on one line, in the game's font.
int GetFontLen(int fontsize, std::string_view str);

}  // namespace ChangeFontWindow
}  // namespace sixkeys
