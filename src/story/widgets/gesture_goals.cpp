/*
 * Turns presses, drags and updates into four gestures that report through actions. UIDrag and
 * UILimitDrge compare the node's position with a goal, UIRotate takes its angle from the finger's
 * direction, and RotateWithDrag adds up sideways steps. The actions come from Initial or
 * RegisterCallback, and flags set there, by a press or by the owner decide whether later events
 * count.
 */
#include "story/widgets/gesture_goals.h"

#include "story/tools/pointer_drag.h"

namespace sixkeys {

COMPONENT(UIDrag, Component);
COMPONENT(UILimitDrge, Component);
COMPONENT(UIRotate, Component);
COMPONENT(RotateWithDrag, Component);

void UIDrag::Initial(Vec2 endPoint, Action endAction, Action startActicon, float endScope, Action musUp) {
  _endPoint = endPoint;
  _endActicon = endAction;
  _startActicon = startActicon;
  _endScope = endScope;
  _musUp = musUp;
}

void UIDrag::OnPointerDown(const PointerEvent&) {
  Log("鼠标点下");
  StartActicon();
  _drag = true;
}

void UIDrag::OnPointerUp(const PointerEvent&) {
  Log("鼠标抬起");
  // A quick flick can carry it within reach in the very frame before the finger lifts, and it glides on
  // from there, as it would had the finger stayed down one frame longer.
  if (std::exchange(_drag, false) && InReach()) StartGliding();
  _musUp();
}

void UIDrag::OnUpdate() {
  if (_drag && isType >= 0 && isType <= 2) Follow();
  if (_isMove) Glide();
}

bool UIDrag::InReach() const {
  const Vec2 position = node()->local_position(), gap = position - _endPoint;
  const float distance = isType == 2 ? gap.Length() : std::abs(isType == 0 ? gap.y : gap.x);
  Log("Point:({}, {})", position.x, position.y);
  if (isType != 2) Log("Y:{}", distance);
  return distance < _endScope;
}

void UIDrag::Follow() {
  // The reach is tested on where the last update left the node, so a move that brings it within
  // reach starts the glide one update later.
  if (!InReach()) return GameTools::UiDragMove(node());
  _drag = false;
  StartGliding();
}

void UIDrag::StartGliding() {
  _isMove = true;
  if (const Ref<Graphic> graphic = Get<Graphic>()) graphic->takes_hits = false;
}

void UIDrag::Glide() {
  constexpr float kStep = 3, kNearEnough = 5;
  node()->SetLocalPosition(MoveTowards(node()->local_position(), _endPoint, kStep));
  // From 20 units off, the steps leave 17, 14, 11, 8, 5 and then 2. Since 5 is not below the
  // limit, the sixth step ends it, and the node rests 2 units short.
  if (Distance(node()->local_position(), _endPoint) >= kNearEnough) return;
  _isMove = false;
  // The action is taken out before it runs, so one that it arms through Initial is kept.
  std::exchange(_endActicon, {})();
}

void UILimitDrge::Initial(Vec2 endPoint, float endScope, Action starAction, Action endAction,
                          Action mouseUpAction, DragType draType) {
  _endPoint = endPoint;
  _endScope = endScope;
  _startActicon = starAction;
  _endActicon = endAction;
  _mouseUpAction = mouseUpAction;
  _dragType = draType;
  // The rise is measured from here, so the node must be at its resting place when this is called.
  _oldPoint = node()->local_position();
}

void UILimitDrge::EndActicon() {
  _isDrag = false;
  // Presses and releases are ignored from now on, so the release that follows runs no mouse-up
  // action.
  _isEndActicon = true;
  std::exchange(_endActicon, {})();
}

void UILimitDrge::OnPointerDown(const PointerEvent&) {
  if (_isEndActicon) return;
  StartActicon();
  const Vec2 grip = GameTools::PointerBeside(node()) - node()->local_position();
  _difference = {std::abs(grip.x), std::abs(grip.y)};
  _oldMouse.reset();
  _isDrag = true;
}

void UILimitDrge::OnDrag(const PointerEvent&) {
  if (!_isDrag) return;
  if (_dragType == DragType::Up) MoveUp();
  if (_dragType == DragType::Down && std::abs(node()->local_position().y - _endPoint.y) < _endScope)
    EndActicon();
}

void UILimitDrge::MoveUp() {
  const float finger = GameTools::PointerBeside(node()).y;
  // The first drag of a press moves the node in any case; after that, only a finger above its
  // highest point so far does.
  if (!_oldMouse || finger > *_oldMouse) {
    node()->SetLocalPosition(GameTools::UiDragMoveUp(node(), _difference));
    _oldMouse = finger;
  }
  const Vec2 position = node()->local_position();
  // For this type `_endPoint.y` is a distance, not a place. From y 50 with a distance of 200, the
  // pull ends at 250 or beyond, and the node is put back to exactly 250.
  if (std::abs(_oldPoint.y - position.y) < _endPoint.y) return;
  node()->SetLocalPosition({position.x, _oldPoint.y + _endPoint.y});
  EndActicon();
}

void UILimitDrge::OnPointerUp(const PointerEvent&) {
  if (_isEndActicon) return;
  _isDrag = false;
  MouseUpActicon();
}

void UIRotate::Initial(Action startActicon, Action endAction, Action stopAction) {
  _startActicon = startActicon;
  _endActicon = endAction;
  _stopAction = stopAction;
  _drag = true;
}

void UIRotate::StartActicon() {
  if (!std::exchange(_isStartActicon, true)) _startActicon();
}

void UIRotate::OnDrag(const PointerEvent& event) {
  constexpr float kFurthest = -60, kStop = 298;
  if (!_drag) return;
  StartActicon();
  Log("拖拽");
  const Vec2 arm = ScreenToWorld(node(), event.position) - node()->world_position();
  // Degrees away from straight down. A finger at (-1, -1) from the centre gives 45 and an angle of
  // -45; at (-1, 0) it gives 90, which is past the limit, so the dial stops at 298, the same as
  // -62.
  const float turn = std::atan2(std::abs(arm.x), -arm.y) / kRadiansPerDegree;
  if (arm.x <= 0) return node()->SetAngle(-turn < kFurthest ? kStop : -turn);
  node()->SetAngle(0);
  // Cleared before the end action, so that the end of this drag does not run the stop action as
  // well, and an Initial called from the action still arms the dial.
  _drag = false;
  _endActicon();
}

void UIRotate::OnEndDrag(const PointerEvent&) {
  Log("结束拖拽");
  if (!_drag) return;
  _isStartActicon = false;
  _stopAction();
}

void RotateWithDrag::RegisterCallback(Callback<int, float> callbackDrag, Action callbackTouchDown) {
  on_drag_ = callbackDrag;
  on_touch_ = callbackTouchDown;
}

void RotateWithDrag::OnPointerDown(const PointerEvent& event) {
  // Cleared even when off, so that a drag cannot go on from an older press if `valid` is switched
  // on midway.
  pressed_x_.reset();
  if (!valid) return;
  pressed_x_ = last_x_ = ScreenToWorld(node(), event.position).x;
  on_touch_();
}

void RotateWithDrag::DragDetail(const PointerEvent& event) {
  if (!valid || !pressed_x_) return;
  const float x = ScreenToWorld(node(), event.position).x;
  // Each event adds only its own step, so the begin and end of a drag can share this code without
  // turning twice. One unit to the right turns the card by -3.5 degrees.
  node()->SetAngle(node()->angle() + (std::exchange(last_x_, x) - x) * kDegreesPerUnit);
  on_drag_(0, *pressed_x_ - x);
}

void RotateWithDrag::OnPointerUp(const PointerEvent&) {
  // Reports the last place seen by the press or a drag, so a plain tap gives 0.
  if (valid && pressed_x_) on_drag_(1, *pressed_x_ - last_x_);
}

}  // namespace sixkeys
