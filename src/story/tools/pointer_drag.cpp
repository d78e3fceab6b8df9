/*
 * Turns the pointer's position into a node position and then pulls the node back into its range.
 * The moving functions set the position first, because DragRangeLimit corrects what the node
 * already has.
 */
#include "story/tools/pointer_drag.h"

namespace sixkeys::GameTools {
namespace {

// A node larger than its room has a range that is inside out, which std::clamp does not allow.
Vec2 Limited(Vec2 point, Rect range) {
  // The lower bound is tested first; with a range of 600 to 480, 500 becomes 600 and 700 becomes
  // 480.
  for (const int axis : {0, 1})
    point[axis] = point[axis] < range.min[axis] ? range.min[axis] : std::min(point[axis], range.max[axis]);
  return point;
}

}  // namespace

Vec2 PointerBeside(const Ref<Node>& tra) { return ScreenToLocal(tra->parent(), Pointer().position); }

void UiDragMove(const Ref<Node>& tra) {
  tra->SetLocalPosition(PointerBeside(tra));
  DragRangeLimit(tra);
}

void UiDragMoveDown(const Ref<Node>& tra) {
  const Vec2 position = tra->local_position();
  // The lower of the two heights wins, so a finger above the node does not lift it.
  tra->SetLocalPosition({position.x, std::min(position.y, PointerBeside(tra).y)});
  DragRangeLimit(tra);
}

void DragRangeLimit(const Ref<Node>& tra) {
  // A centred node 200 wide on a screen of 1080 keeps its x within 100 to 980.
  const Vec2 half = ScreenRectOf(tra).size() / 2;
  tra->SetWorldPosition(ScreenToWorld(tra, Limited(ScreenPositionOf(tra), {half, ScreenSize() - half})));
}

void UiDragMoveDown(const Ref<Node>& tra, const Ref<Node>& restrict) {
  tra->SetLocalPosition(PointerBeside(tra));
  DragRangeLimit(tra, restrict);
}

void DragRangeLimit(const Ref<Node>& tra, const Ref<Node>& restrict) {
  const Vec2 centre = tra->parent()->ToLocal(restrict->world_position());
  // Only the height is reduced, so the width limits the pivot alone.
  const Vec2 room = restrict->size() - Vec2{0, tra->size().y};
  tra->SetLocalPosition(Limited(tra->local_position(), Rect::Around(centre, room)));
}

Vec2 UiDragMoveUp(const Ref<Node>& tra, Vec2 difference) {
  const Vec2 position = tra->local_position();
  const float finger = PointerBeside(tra).y;
  const bool above = finger > position.y;
  // With a difference of 20 and the node at 100, a finger at 300 gives 280 and one at 50 gives 70.
  const float y = above ? finger - difference.y : finger + difference.y;
  Log("{}", above ? "上" : "下");
  if (position.y < y) Log("移动：{}", y);
  return {position.x, y};
}

}  // namespace sixkeys::GameTools
