/*
 * Sizes and places nodes by the layout components on them. A change marks the outermost group
 * around the node as stale, and a step in each frame rebuilds the stale roots, widths before
 * heights, in rounds until nothing is due. In a rebuild a group asks its children for their
 * wishes, places them, and then the groups among them do the same within the room they were given.
 * The components that grow, keep to the bottom or stay on the screen set their own node directly
 * and do not go through that queue.
 */
#include "engine/ui/layout.h"

#include <unordered_set>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/lookup.h"
#include "engine/ui/scroll_view.h"

namespace sixkeys {

COMPONENT(LayoutGroup, Component);
COMPONENT(LinearLayout, LayoutGroup);
COMPONENT(HorizontalLayout, LinearLayout);
COMPONENT(VerticalLayout, LinearLayout);
COMPONENT(GridLayout, LayoutGroup);
COMPONENT(SizeFitter, Component);
COMPONENT(GrowToParentHeight, Component);
COMPONENT(KeepToBottom, Component);
COMPONENT(StayOnScreen, Component);
COMPONENT(LayoutElement, Component);

namespace {

// One rebuild can resize a stretched node that has a layout of its own, which then needs another round.
constexpr int kMostRounds = 16;

// The queue may name a root twice or hold one that has since gone; RebuildStale sorts that out.
// While a root is being rebuilt, marks that lead back to it are dropped, or its own resizing would
// make it stale for ever.
struct DueLayout {
  List<Ref<Node>> stale;
  const Node* rebuilding = nullptr;
};

DueLayout& Due() { return World::Service<DueLayout>(); }

bool Ignored(const Node& node) {
  const auto* element = EnabledOn<LayoutElement>(node);
  return element && element->ignore;
}

std::vector<Node*> LaidOutChildren(const Node& node) {
  std::vector<Node*> children;
  for (const auto& child : node.raw_children())
    if (child->active_self() && !child->destroyed() && !Ignored(*child)) children.push_back(child.get());
  return children;
}

// A size fitter on the parent does not count: only a group places its children.
bool InGroup(const Node& node) {
  return node.raw_parent() && EnabledOn<LayoutGroup>(*node.raw_parent()) && !Ignored(node);
}

bool HasLayout(const Node& node) { return EnabledOn<LayoutGroup>(node) || EnabledOn<SizeFitter>(node); }

// The outermost of the groups that the node is laid out in.
Node& LayoutRootOf(Node& node) { return InGroup(node) ? LayoutRootOf(*node.raw_parent()) : node; }

bool Fits(const Node& node, int axis) {
  const auto* fitter = EnabledOn<SizeFitter>(node);
  return fitter && fitter->axes != (axis == 0 ? FitAxes::Height : FitAxes::Width);
}

struct Overrides {
  float least = -1, preferred = -1, flexible = -1;
};

Overrides OverridesOf(const Node& node, int axis) {
  const auto* element = EnabledOn<LayoutElement>(node);
  if (!element) return {};
  return axis == 0 ? Overrides{element->min_width, element->width, element->flexible_width}
                   : Overrides{element->min_height, element->height, element->flexible_height};
}

// Negative when the node has no wish. A group outranks the picture behind it.
float PreferredSizeOf(const Node& node, int axis) {
  // A preferred size set on the element wins over any source, and the least size then raises the
  // result. With no wish but a least size of 50, the node asks for 50. A group that answers with a
  // negative size is not followed by a question to the picture.
  const Overrides overrides = OverridesOf(node, axis);
  float size = overrides.preferred;
  if (size < 0) {
    const LayoutSource* source = EnabledOn<LayoutGroup>(node);
    if (!source) source = EnabledOn<LayoutSource>(node);
    if (source) size = source->PreferredSize(axis);
  }
  return std::max(size, overrides.least);
}

// The size that the node has when no group gives it one.
float OwnSize(const Node& node, int axis) {
  const float preferred = Fits(node, axis) ? PreferredSizeOf(node, axis) : -1;
  return preferred >= 0 ? preferred : node.size()[axis];
}

void Resize(Node& node, int axis, float size) {
  // Differences too small to see are let go, so that rounding does not keep changing the node.
  if (std::abs(node.size()[axis] - size) < 1e-3f) return;
  Vec2 delta = node.size_delta();
  // Size less delta is the part that the anchors give. At size 300 with delta -20 they give 320,
  // so a wanted 400 needs a delta of 80.
  delta[axis] = size - (node.size()[axis] - delta[axis]);
  node.SetSizeDelta(delta);
}

// `offset` is from the parent's left or top edge.
void Place(Node& child, int axis, float offset, float size) {
  const Vec2 corner{0, 1};
  // New anchors change what the size delta means, so the size is read before and put back after.
  // Without that, the axis not being placed now would lose its size.
  if (child.anchor_min() != corner || child.anchor_max() != corner) {
    const Vec2 kept = child.size();
    child.SetAnchors(corner, corner);
    child.SetSizeDelta(kept);
  }
  Resize(child, axis, size);
  Vec2 position = child.anchored_position();
  // Position is that of the pivot, and y runs upwards. With offset 10, size 100 and a pivot in the
  // middle, x becomes 60 and y becomes -60.
  position[axis] = axis == 0 ? offset + size * child.pivot().x : -offset - size * (1 - child.pivot().y);
  if (position != child.anchored_position()) child.SetAnchoredPosition(position);
}

void ArrangeBelow(Node& node, int axis) {
  auto* group = EnabledOn<LayoutGroup>(node);
  if (!group) return;
  // The parent goes first, since a group below divides the room that this call has just given it.
  group->Arrange(axis);
  for (Node* child : LaidOutChildren(node)) ArrangeBelow(*child, axis);
}

// Widths first, since heights depend on them.
void Rebuild(Node& root) {
  // The outer root is kept and put back, so that a rebuild started inside another does not end its
  // mark early.
  const Node* outer = std::exchange(Due().rebuilding, &root);
  Guarded(&root, [&] {
    for (int axis : {0, 1}) {
      // RebuildLayout can start at a node inside a group; where that group controls the axis, the
      // size it gave is left alone.
      if (!InGroup(root) || !EnabledOn<LayoutGroup>(*root.raw_parent())->Controls(axis))
        Resize(root, axis, OwnSize(root, axis));
      ArrangeBelow(root, axis);
    }
  });
  Due().rebuilding = outer;
}

// With `within`, what is due outside that node stays due.
void RebuildStale(const Node* within) {
  for (int round = 0; round < kMostRounds; ++round) {
    std::unordered_set<const Node*> done;
    // The list is emptied before the walk, so what a rebuild marks waits for the next round.
    // Whatever is left after the last round stays due for a later call.
    for (const Ref<Node>& node : std::exchange(Due().stale, {})) {
      if (!node || !node->active()) continue;
      // Looked up afresh, since the node may have come under another group after it was marked.
      Node& root = LayoutRootOf(*node);
      if (within && &root != within && !root.IsInside(*within)) {
        if (!Due().stale.Contains(&root)) Due().stale.push_back(&root);
      } else if (done.insert(&root).second) {
        Rebuild(root);
      }
    }
    // Roots put back for being outside `within` do not count as done, so they cannot keep the
    // rounds going.
    if (done.empty()) return;
  }
}

void RebuildRootsBelow(const Node& node) {
  for (const Ref<Node>& child : node.Children()) {
    if (!child || !child->active_self()) continue;
    // A child in a group was already arranged with its root, but the walk still goes below it,
    // where other roots may stand.
    if (HasLayout(*child) && !InGroup(*child)) Rebuild(*child);
    RebuildRootsBelow(*child);
  }
}

void StepLayout() {
  RebuildAllLayout();
  SettleScrollViews();
  RebuildStale(nullptr);  // For what the bars' listeners changed.
}
FRAME_STEP(Phase::kLayout, StepLayout);

}  // namespace

void Codec<Padding>::Read(const Value& value, Padding& out, const Reading&) {
  const auto sides = FromValue<List<float>>(value, {.strict = true});
  const int count = sides.count();
  if (count != 1 && count != 2 && count != 4) value.Reject("a padding has one, two or four numbers");
  // One number serves all four sides, and two repeat in turn: 8, 4 is read as 8, 4, 8, 4.
  out = {sides[0], sides[1 % count], sides[2 % count], sides[3 % count]};
}

Value Codec<Padding>::Write(const Padding& in) {
  return ToValue(List<float>{in.left, in.top, in.right, in.bottom});
}

void MarkLayoutStale(Node& node) {
  if (!node.active()) return;
  Node& root = LayoutRootOf(node);
  DueLayout& due = Due();
  if (&root == due.rebuilding || !HasLayout(root)) return;
  // Looks only at the last entry, which is enough for a run of marks on one root; other repeats
  // are dropped within a round.
  if (due.stale.empty() || due.stale.back().get() != &root) due.stale.push_back(&root);
}

// The node must exist. It is rebuilt even if nothing marked it, then the roots below it, then
// whatever those two steps made stale inside it.
void RebuildLayout(const Ref<Node>& node) {
  Rebuild(*node);
  RebuildRootsBelow(*node);
  RebuildStale(node.get());
}

void RebuildAllLayout() {
  // Called from within a rebuild, this does nothing; what was marked stays in the queue.
  if (Due().rebuilding) return;
  FitCanvases();
  RebuildStale(nullptr);
}

void LayoutComponent::OnEnabled() { MarkLayoutStale(*node()); }

void LayoutComponent::OnDisabled() {
  const Ref<Node> own = node();
  if (!own) return;
  MarkLayoutStale(*own);
  // If the node is inactive by now, the mark above returns at once, and only this one makes the
  // parent close the gap.
  if (Node* parent = own->raw_parent()) MarkLayoutStale(*parent);
}

void SizeFitter::OnResized() { MarkLayoutStale(*node()); }

void GrowToParentHeight::Grow() {
  const Ref<Node> parent = node()->parent();
  const Vec2 own = node()->size();
  if (!parent || own.y <= 0 || (cover && own.x <= 0)) return;
  // In a parent 1000 high, a node 800 high is scaled by 1.25. With `cover` the larger of the two
  // ratios wins, and without `shrink` the scale stays at 1 or more.
  const float scale =
      std::max({shrink ? 0.f : 1.f, parent->size().y / own.y, cover ? parent->size().x / own.x : 0});
  if (node()->scale() != Vec2{scale, scale}) node()->SetScale(scale);
}

void KeepToBottom::Fit() {
  const Ref<Node> own = node(), parent = own->parent();
  if (!parent) return;
  float height = parent->size().y;
  if (most >= 0) height = std::min(height, most);
  // The least height is applied last and so outranks `most`: with a parent of 900, `most` 600 and
  // `least` 700, the height is 700. A width delta of 0 between side anchors 0 and 1 spans the
  // parent.
  const Vec2 bottom{0.5f, 0}, size{0, std::max(height, least)};
  if (own->anchor_min() != Vec2{0, 0} || own->anchor_max() != Vec2{1, 0}) own->SetAnchors({0, 0}, {1, 0});
  if (own->pivot() != bottom) own->SetPivot(bottom);
  if (own->size_delta() != size) own->SetSizeDelta(size);
  if (own->anchored_position() != Vec2{}) own->SetAnchoredPosition({});
}

void StayOnScreen::Fit() {
  const Ref<Node> own = node();
  const Vec2 at = own->anchored_position();
  // `wanted_` is where others put the node and `placed_` where this method left it. Keeping them
  // apart lets the node go back to its wanted place once there is room.
  if (!wanted_ || at != placed_) wanted_ = placed_ = at;  // Put there anew, by its layout or its owner.
  std::optional<Rect> kept;
  for (const Ref<Node>& node : keep)
    if (node && node->active()) kept = kept ? kept->Joined(ShownScreenRectOf(node)) : ShownScreenRectOf(node);
  // Nodes were named to be kept in view but none is active, so there is nothing to keep.
  if (!keep.empty() && !kept) return;
  const Rect shown = kept.value_or(ShownScreenRectOf(own));
  const float width = own->rect().size().x * own->scale().x, on_screen = ScreenRectOf(own).size().x;
  if (width <= 0 || on_screen <= 0) return;
  const float unit = on_screen / width;  // Screen units for each of the parent's, in which it is placed.
  const Rect box = ScreenRectOf(own);
  // The move that keeps it on the screen, put at `from`.
  const auto move = [&](Vec2 from) {
    // The rectangles were measured with the node at `at`; this shifts them as if it stood at
    // `from`.
    const Vec2 back = (from - at) * unit;
    Vec2 by = OntoScreen({shown.min + back, shown.max + back});
    for (const int axis : {0, 1}) {
      if (!keep.empty() && shown.size()[axis] > ScreenSize()[axis]) by[axis] = 0;  // They cannot all be seen.
      // Limits the move so that no screen edge is bared. On a screen 1000 wide, a box from -50 to
      // 1100 may move between -100 and 50. Including 0 in both bounds keeps them in order for the
      // clamp.
      if (covering)
        by[axis] = std::clamp(by[axis], std::min(0.f, ScreenSize()[axis] - box.max[axis] - back[axis]),
                              std::max(0.f, -box.min[axis] - back[axis]));
    }
    return from + by / unit;
  };
  Vec2 to = move(*wanted_);
  // The other place is taken only when the wanted one would have to be shifted, and it is brought
  // onto the screen in the same way.
  if (instead && Distance(to, *wanted_) >= 0.01f) to = move(*instead);
  if (Distance(to, at) < 0.01f) return;
  placed_ = to;
  own->SetAnchoredPosition(to);
}

Rect ShownScreenRectOf(const Ref<Node>& node) {
  Rect shown = ScreenRectOf(node);
  for (const Ref<Graphic>& graphic : node->GetAllInChildren<Graphic>())
    shown = shown.Joined(ScreenRectOf(graphic->node()));
  return shown;
}

Vec2 OntoScreen(Rect shown) {
  const Vec2 screen = ScreenSize();
  Vec2 by;
  // On a screen 1000 wide, -30 to 200 gives 30, and 900 to 1050 gives -50.
  for (const int axis : {0, 1})
    by[axis] = std::max(0.f, -shown.min[axis]) + std::min(0.f, screen[axis] - shown.max[axis]);
  return by;
}

void LayoutGroup::OnResized() { MarkLayoutStale(*node()); }

void LayoutGroup::OnChildrenChanged() { MarkLayoutStale(*node()); }

float LayoutGroup::Alignment(int axis) const {
  const int place = static_cast<int>(align);
  // Places count along rows from the top left, so 7 gives 0.5 across and 1 down. Down is measured
  // from the top, as the offsets of Place are.
  return (axis == 0 ? place % 3 : place / 3) / 2.f;
}

std::vector<LinearLayout::Wish> LinearLayout::Wishes(int axis) const {
  const bool expands = axis == 0 ? expand_width : expand_height;
  std::vector<Wish> wishes;
  for (Node* child : LaidOutChildren(*node())) {
    if (!Controls(axis)) {
      // A size the group does not control is both least and preferred, so squeezing cannot touch
      // it.
      const float size = OwnSize(*child, axis);
      wishes.push_back({child, size, size, expands ? 1.f : 0.f});
      continue;
    }
    const Overrides overrides = OverridesOf(*child, axis);
    const float flexible = std::max(overrides.flexible, expands ? 1.f : 0.f);
    float preferred = PreferredSizeOf(*child, axis);
    // A flexible child with no wish starts from 0; counting its present size would build on the
    // share it got last time.
    if (preferred < 0) preferred = flexible > 0 ? 0 : child->size()[axis];
    wishes.push_back({child, std::max(overrides.least, 0.f), preferred, flexible});
  }
  return wishes;
}

float LinearLayout::PreferredSize(int axis) const {
  const std::vector<Wish> wishes = Wishes(axis);
  float size = 0;
  for (const Wish& wish : wishes)
    size = axis == main_axis_ ? size + wish.preferred : std::max(size, wish.preferred);
  // The test for empty also keeps the unsigned count from wrapping below zero.
  if (axis == main_axis_ && !wishes.empty()) size += spacing * (wishes.size() - 1);
  return size + PaddingAlong(axis);
}

void LinearLayout::Arrange(int axis) { axis == main_axis_ ? ArrangeAlong(axis) : ArrangeAcross(axis); }

void LinearLayout::ArrangeAlong(int axis) {
  const std::vector<Wish> wishes = Wishes(axis);
  // One spacing is added because the loop takes one for each child, one more than there are gaps.
  // With room 300, spacing 10 and two children of preferred 200 and least 100, spare is -110 and
  // slack 200, so the squeeze is 0.55 and each gets 145.
  float spare = Room(axis) + spacing, slack = 0, flexible = 0;
  for (const Wish& wish : wishes) {
    spare -= wish.preferred + spacing;
    slack += wish.preferred - wish.least;
    flexible += wish.flexible;
  }
  const float squeeze = spare < -0.01f && slack > 0 ? Clamp01(-spare / slack) : 0;
  spare = std::max(spare, 0.f);
  // Spare room goes either to the flexible children or to alignment, not to both.
  float offset = PaddingBefore(axis) + (flexible > 0 ? 0 : spare * Alignment(axis));
  for (const Wish& wish : wishes) {
    const float share = flexible > 0 ? spare * wish.flexible / flexible : 0;
    const float cell = Lerp(wish.preferred, wish.least, squeeze) + share;
    const float size = Controls(axis) ? cell : wish.preferred;
    // A child whose size is not controlled keeps it and is aligned inside its cell.
    Place(*wish.node, axis, offset + (cell - size) * Alignment(axis), size);
    offset += cell + spacing;
  }
}

void LinearLayout::ArrangeAcross(int axis) {
  const float room = Room(axis);
  for (const Wish& wish : Wishes(axis)) {
    // A child wider than the room is cut to it, though a controlled one does not go below its
    // least size.
    const float wanted = wish.flexible > 0 || room < wish.preferred - 0.01f ? room : wish.preferred;
    const float size = Controls(axis) ? std::max(wanted, wish.least) : wish.preferred;
    Place(*wish.node, axis, PaddingBefore(axis) + (room - size) * Alignment(axis), size);
  }
}

int GridLayout::Columns(int cells) const {
  if (columns > 0) return columns;
  // Rounds up: 7 cells in 3 rows need 3 columns. The result is at least 1, since callers divide by
  // it.
  if (rows > 0) return std::max(1, (cells + rows - 1) / rows);
  // Room 320 with cells of 100 and spacing 10 gives 330 / 110, so 3 columns; the small addition
  // keeps rounding from losing the last.
  return std::max(1, static_cast<int>((Room(0) + spacing.x + 0.01f) / std::max(cell.x + spacing.x, 1.f)));
}

float GridLayout::Span(int axis, int cells) const {
  const int across = Columns(cells);
  const int count = axis == 0 ? across : (cells + across - 1) / across;
  return count == 0 ? 0 : count * (cell[axis] + spacing[axis]) - spacing[axis];
}

float GridLayout::PreferredSize(int axis) const {
  // Here the columns follow from the width, so the width cannot be asked of them.
  if (axis == 0 && columns <= 0 && rows <= 0) return -1;
  return Span(axis, LaidOutChildren(*node()).size()) + PaddingAlong(axis);
}

void GridLayout::Arrange(int axis) {
  const std::vector<Node*> children = LaidOutChildren(*node());
  const int cells = children.size(), across = Columns(cells);
  // The grid is aligned as one block, so a short last row starts at the first column.
  const float start = PaddingBefore(axis) + (Room(axis) - Span(axis, cells)) * Alignment(axis);
  for (int i = 0; i < cells; ++i) {
    const int slot = axis == 0 ? i % across : i / across;
    Place(*children[i], axis, start + slot * (cell[axis] + spacing[axis]), cell[axis]);
  }
}

}  // namespace sixkeys
