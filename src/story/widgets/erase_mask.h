// A picture that the player rubs away.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

class EraseMask : public Component, public PointerHandler {
 public:
  Ref<Image> uiTex;    // The node's own image unless set. Stretched, or with `fit: Cover`.
  int brushSize = 50;  // The radius, in the image's units.
  int rate = 90;       // The percentage that ends it. What was clear from the start never counts as erased.
  FIELDS(uiTex, brushSize, rate);
  // Once each: at the first touch on the picture, and when enough has gone.
  Action eraserStartEvent, eraserEndEvent;
  bool isStartEraser = false, isEndEraser = false;

  // Starts over, with a writable copy of what the image shows now. Until then touches do nothing.
  void Initial();
  void RegisterNotify(Action eraseComplete, Action eraseStart);

  unsigned HandledEvents() const override { return kPressEvents | kDragEvents; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 private:
  void CheckPoint(Vec2 screen);
  void EraseAround(Vec2 local);
  void getTransparentPercent();

  Picture MyTex;
  int colorA = 0, maxColorA = 0;  // Pixels erased, and in all.
  std::optional<Vec2> lastPos;
  Vec2 penultPos;
  Running timer_;
};

}  // namespace sixkeys
