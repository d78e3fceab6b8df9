// Gestures that end a story beat: drag to a spot, pull upwards, turn a dial, swing a card. A page puts one on
// a picture, in its template or with Add, and arms it. Positions are local.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

// Follows the finger until it is within `endScope` of the end point, then glides there and takes no more
// hits.
class UIDrag : public Component, public PointerHandler {
 public:
  int isType = 0;  // The distance is measured along y (0), along x (1) or in full (2).
  FIELDS(isType);

  void Initial(Vec2 endPoint, Action endAction, Action startActicon = {}, float endScope = 100,
               Action musUp = {});
  // Runs the start action, unless it has run.
  void StartActicon() { std::exchange(_startActicon, {})(); }
  Vec2 GetEndPoint(Vec2 world) const { return node()->parent()->ToLocal(world); }
  // Within reach, and on its way to the end point, whether or not the finger is still down.
  bool gliding() const { return _isMove; }

  // It takes drags only so that a strip around it stays still.
  unsigned HandledEvents() const override { return kPressEvents | kDragEvents; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnUpdate() override;
  void OnDisabled() override { _drag = false; }

 private:
  bool InReach() const;
  void Follow();
  void StartGliding();
  void Glide();

  Action _endActicon, _startActicon, _musUp;
  Vec2 _endPoint;
  float _endScope = 0;
  bool _drag = false, _isMove = false;
};

// Up: follows only upward moves, until it has risen by `endPoint.y`. Down: moves nothing, and ends when a
// drag finds it within `endScope` of that height. The other types do nothing.
class UILimitDrge : public Component, public PointerHandler {
 public:
  enum class DragType { Up, Down, Lift, Right, UpAndDown, LiftAndRight, No };

  void Initial(Vec2 endPoint, float endScope, Action starAction, Action endAction, Action mouseUpAction = {},
               DragType draType = DragType::Up);
  void StartActicon() { std::exchange(_startActicon, {})(); }
  void EndActicon();
  void MouseUpActicon() { _mouseUpAction(); }

  unsigned HandledEvents() const override { return kPressEvents | kDragEvents; }
  void OnPointerDown(const PointerEvent&) override;
  void OnDrag(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

 private:
  void MoveUp();

  Action _endActicon, _startActicon, _mouseUpAction;
  Vec2 _endPoint, _difference, _oldPoint;
  float _endScope = 0;
  DragType _dragType = DragType::No;
  std::optional<float> _oldMouse;  // The highest that the finger has been in this press.
  bool _isDrag = false, _isEndActicon = false;
};

// A dial whose lower side points at the finger. It works from -62 degrees, and ends when turned back past 0.
class UIRotate : public Component, public PointerHandler {
 public:
  // The start and stop actions run for each drag that does not end it.
  void Initial(Action startActicon, Action endAction, Action stopAction = {});
  void StartActicon();
  Vec2 GetEndPoint(Vec2 world) const { return node()->parent()->ToLocal(world); }

  unsigned HandledEvents() const override { return kDragEvents; }
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override;

 private:
  Action _endActicon, _startActicon, _stopAction;
  bool _drag = false, _isStartActicon = false;
};

// A card that turns `kDegreesPerUnit` for each world unit that the finger moves sideways, so it belongs under
// a camera that counts in small units.
class RotateWithDrag : public Component, public PointerHandler {
 public:
  static constexpr float kDegreesPerUnit = 3.5f;
  bool valid = false;  // Off, it ignores the finger.
  FIELDS(valid);

  // The first is told 0 while dragging and 1 on release, and how far left of the press the finger is.
  void RegisterCallback(Callback<int, float> callbackDrag, Action callbackTouchDown);

  unsigned HandledEvents() const override { return kPressEvents | kDragEvents | kClickEvents; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override { DragDetail(event); }
  void OnDrag(const PointerEvent& event) override { DragDetail(event); }
  void OnEndDrag(const PointerEvent& event) override { DragDetail(event); }
  void OnPointerUp(const PointerEvent&) override;

 private:
  void DragDetail(const PointerEvent& event);

  Callback<int, float> on_drag_;
  Action on_touch_;
  std::optional<float> pressed_x_;  // Empty until it has seen a press while valid.
  float last_x_ = 0;
};

}  // namespace sixkeys
