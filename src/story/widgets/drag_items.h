// Pieces that the player drags around and drops. The owner sets their callbacks directly.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

// Each is told the piece's ID and its node.
using Item_BeginDragHandle = Callback<int, Ref<Node>>;
using Item_DragHandle = Callback<int, Ref<Node>>;
using Item_EndDragHandle = Callback<int, Ref<Node>>;

// Moves by UpdateItemPosition, and reports each part of a drag.
class DraggedPiece : public Component, public PointerHandler {
 public:
  int ID = 0;
  bool IsDrag = true;  // Off, it ignores drags.
  FIELDS(ID, IsDrag);
  Item_BeginDragHandle BeginDragHandleEvent;
  Item_DragHandle DragHandleEvent;
  Item_EndDragHandle EndDragHandleEvent;

  int GetItemID() const { return ID; }

  unsigned HandledEvents() const override { return kDragEvents; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  virtual void UpdateItemPosition(const PointerEvent& event) = 0;

 protected:
  virtual void PickUp(const PointerEvent&) {}
  virtual void PutDown(const PointerEvent&) {}
};

// Follows the finger from where it was grabbed. The finger counts only inside `_rectTr`, or else the screen
// less a margin; the piece, with all that it shows, stays on the screen.
class DragItemBase : public DraggedPiece {
 public:
  std::string TargetTag;  // Any text switches the drop callbacks on.
  Ref<Node> _rectTr;
  bool _isNeedSetTopLayer = false;
  FIELDS(TargetTag, _rectTr, _isNeedSetTopLayer);
  // (ID, what lies under the finger), and (ID, the piece, what lies under the finger).
  Callback<int, Ref<Node>> EndDragPointerEnterComeback;
  Callback<int, Ref<Node>, Ref<Node>> EndDragPointerEnterComebackTwo;

  void SetTopLayer() { node()->BringToFront(); }
  void GetOffset(const PointerEvent& event);
  // Clamps a screen point. Meeting a side drops the other axis of the offset.
  Vec2 LocationLimit_New(Vec2 pos, Vec2& item_Offset);

  void OnEndDrag(const PointerEvent& event) override;
  void UpdateItemPosition(const PointerEvent& event) override;
  void OnDisabled() override { TakeHitsAgain(); }
  // The screen point nearest this one at which the piece can be put, kept on the screen as it is: a target
  // by the edge of a narrow phone is reached as near as the piece comes to it.
  Vec2 NearestReachable(Vec2 screen_point) const;
  // Where it and `beside`, as its goal, are too far apart to be on a narrow screen at once, it starts as
  // little nearer as lets them be, along the way from `from` to `to` (screen points): gives the share of that
  // way.
  float StartNearer(Vec2 from, Vec2 to, const Ref<Node>& beside);

 protected:
  void PickUp(const PointerEvent& event) override;
  void PutDown(const PointerEvent& event) override;

  Vec2 offset;

 private:
  void TakeHitsAgain();
  void KeepOnScreen();

  std::optional<Rect> bounds_;
  List<Ref<Graphic>> see_through_;
};

class DragItem_Horizontal : public DragItemBase {
 public:
  void UpdateItemPosition(const PointerEvent& event) override;
};

// Slides between two local x. Reaching `TargetX` calls `NextCallback`, if set, and ends all dragging.
class HorizontalDrag : public DraggedPiece {
 public:
  float TargetX = 0, BeginX = 0;
  FIELDS(TargetX, BeginX);
  Action NextCallback;

  void UpdateItemPosition(const PointerEvent& event) override;
};

// What a dragged piece hands to its listeners.
struct DragParameterObject {
  Ref<Node> gameObject;
  PointerEvent eventData;
};

namespace RectExpandManager {

// How many of the corners of `rt` lie in the container, whose right and top edges are outside it.
int ContainsCount(const Ref<Node>& container, const Ref<Node>& rt);
inline bool Contains(const Ref<Node>& container, const Ref<Node>& rt) {
  return ContainsCount(container, rt) == 4;
}

}  // namespace RectExpandManager
}  // namespace sixkeys
