// A piece that jumps under the finger and is dragged about inside its parent. A tap asks for its place-help
// panel. The room's furniture carries it, and so do the things in some games.
#pragma once

#include "story/widgets/drag_items.h"

namespace sixkeys {

// A component on or below a piece's BroadcastMessageParent also derives from this to hear of its gestures.
class ItemDragListener {
 public:
  virtual void PointerDown(const DragParameterObject&) {}
  // A press let go without a drag, whether or not it was a tap: also one let go while the page was at home.
  virtual void PointerUp(const DragParameterObject&) {}
  virtual void PointerClick(const DragParameterObject&) {}
  virtual void BeginDrag(const DragParameterObject&) {}
  virtual void EndDrag(const DragParameterObject&) {}

 protected:
  ~ItemDragListener() = default;
};

class ItemDrag : public Component, public PointerHandler {
 public:
  // Of any piece: it wants its panel, and the panel is to close.
  static inline Signal<Ref<ItemDrag>> OnItemClick;
  static inline Signal<> OnHidePlaceHelp;

  Ref<Node> BroadcastMessageParent;
  int curID = 0, curType = 0, curDirection = 0;
  bool isRotation = true, isClick = true, allowDrag = true;
  bool stays_in_parent = true;  // Off, it goes wherever the finger does.
  FIELDS(BroadcastMessageParent, curID, curType, curDirection, isRotation, isClick, allowDrag,
         stays_in_parent);
  bool isDrag = false, isShowPlaceHelp = false;

  void IsHidePlaceHelp();
  void SetAllowDrag(bool allow) { allowDrag = allow; }

  unsigned HandledEvents() const override { return kPressEvents | kClickEvents | kDragEvents; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnDisabled() override { isDrag = false; }

 private:
  void MoveTo(Vec2 finger);
  void Tell(void (ItemDragListener::*message)(const DragParameterObject&), const PointerEvent& event);

  TapHold held_;
};

}  // namespace sixkeys
