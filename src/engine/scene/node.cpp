/*
 * Places nodes in their parents and passes changes on to components. The inputs are in place_:
 * anchors, pivot, position, size delta, scale and rotation; size_ and world_ are derived from
 * them. Setters that only move a node mark its subtree stale, and world_transform recomputes on
 * demand. Setters that can change the size go through Reshaped, which updates sizes downwards at
 * once and runs hooks, so handlers may run inside a plain setter. Changes of parent go through
 * Tree.
 */
#include "engine/scene/node.h"

#include "engine/scene/tree.h"

namespace sixkeys {
namespace {

float WrapDegrees(float degrees) {
  // Gives the range from 0 up to but not including 360: -30 becomes 330 and 725 becomes 5.
  const float wrapped = degrees - 360 * std::floor(degrees / 360);
  // A tiny negative angle plus 360 can round to exactly 360 in a float.
  return wrapped < 360 ? wrapped : 0;
}

bool Same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

// No parent means a root; a parent that is gone is an error.
Node* ParentOrRoot(const Ref<Node>& parent) { return parent.lifeline().attached() ? &*parent : nullptr; }

}  // namespace

Node::Node(std::string name) : name(std::move(name)) { node_ = this; }
Node::~Node() = default;

Ref<Node> Node::Create(std::string name, const Ref<Node>& parent) {
  return Tree::Adopt(ParentOrRoot(parent), Tree::NewDetached(std::move(name)));
}

Ref<Node> Instantiate(const Ref<Node>& original, const Ref<Node>& parent) {
  return Tree::Adopt(ParentOrRoot(parent), Tree::Clone(*original));
}

void Node::Park() { Tree::SetActive(*this, false, true); }

Ref<Node> Node::parent() const { return raw_parent(); }

void Node::SetParent(const Ref<Node>& parent, bool keep_world) {
  Node* const target = ParentOrRoot(parent);
  if (dying_ || target == raw_parent()) return;
  // IsInside counts the node itself, so this also refuses a node as its own parent.
  if (target && target->IsInside(*this)) Fail(fmt::format("'{}' cannot become its own descendant", Path()));
  // Both must be read before Detach, because they depend on the old parent.
  const Transform world = world_transform();
  const Vec2 old_size = size_;
  // An empty result means there is no node left to place, so no member is touched after it.
  if (!Tree::Adopt(target, Tree::Detach(*this)) || !keep_world) return;

  // The local transform that gives the old world transform under the new parent.
  const Transform wanted = parent_->world_transform().Inverse() * world;
  const Vec2 mirror(place_.scale.x < 0 ? -1 : 1, place_.scale.y < 0 ? -1 : 1);
  // A node tilted about x or y keeps its own rotation and scale, since one flat transform does not
  // tell them apart. The determinant test also keeps the division below from meeting a zero
  // length.
  if (place_.rotation.x == 0 && place_.rotation.y == 0 && wanted.Determinant() != 0) {
    // A flip in x looks the same as a half turn with a flip in y, so the present sign of the x
    // scale decides. With scale (-2, 3) and no turn, x_axis is (-2, 0), `across` is (2, 0), the
    // angle 0 and the determinant -6, which gives back (-2, 3). Skew cannot be kept.
    const Vec2 across = wanted.x_axis * mirror.x;
    SetAngle(std::atan2(across.y, across.x) / kRadiansPerDegree);
    SetScale({across.Length() * mirror.x, wanted.Determinant() / across.Length() * mirror.x});
  }
  // The transform holds no size, and stretching anchors would have taken a new one from the new
  // parent.
  SetSize(old_size);
  SetLocalPosition(wanted.origin);
}

bool Node::IsInside(const Node& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsInside(ancestor));
}

Ref<Node> Node::Child(int index, SourceLine line) const {
  if (index < 0 || index >= child_count()) Fail(fmt::format("'{}' has no child {}", Path(), index), line);
  return children_[index].get();
}

List<Ref<Node>> Node::Children() const {
  // A list of its own, so callers can loop over it while handlers add, move or destroy children.
  List<Ref<Node>> children;
  for (const auto& child : children_) children.emplace_back(child.get());
  return children;
}

void Node::DestroyChildren() {
  for (const Ref<Node>& child : Children()) DestroyNow(child);
}

int Node::sibling_index() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  const auto first = parent_->children_.begin();
  // Out of range goes to the nearest end: 99 means last, -1 first.
  const int from = sibling_index(), to = std::clamp(index, 0, parent_->child_count() - 1);
  if (from == to) return;
  // Of A B C D, moving 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C. The others keep
  // their order.
  from < to ? std::rotate(first + from, first + from + 1, first + to + 1)
            : std::rotate(first + to, first + from, first + from + 1);
  parent_->ChildrenChanged();
}

Vec2 Node::AnchorPoint() const {
  if (!parent_) return {};
  // The point between the two anchors where the node's pivot falls, measured from the parent's
  // pivot, which is the origin of its local space. In a 200 by 100 parent with a central pivot,
  // anchors (0, 0) to (1, 1) and an own pivot of (0, 0.5) give (-100, 0).
  const Vec2 anchor = place_.anchor_min + (place_.anchor_max - place_.anchor_min) * place_.pivot;
  return parent_->size_ * (anchor - parent_->place_.pivot);
}

Vec2 Node::local_position() const { return AnchorPoint() + place_.position; }
void Node::SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - AnchorPoint()); }
void Node::SetWorldPosition(Vec2 position) {
  SetLocalPosition(parent_ ? parent_->ToLocal(position) : position);
}

void Node::SetAnchoredPosition(Vec2 position) {
  place_.position = position;
  Moved();
}

void Node::SetSize(Vec2 size) {
  // The reverse of the sum in Reshaped. Under a parent 200 wide with anchors 0 to 1, a width of
  // 180 stores -20, and the node becomes 280 wide if the parent grows to 300.
  SetSizeDelta(size - (parent_ ? parent_->size_ : Vec2()) * (place_.anchor_max - place_.anchor_min));
}

void Node::SetSizeDelta(Vec2 size_delta) {
  if (Same(std::exchange(place_.size_delta, size_delta), size_delta)) return;
  Reshaped();
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
  place_.anchor_min = min;
  place_.anchor_max = max;
  Reshaped();
}

// The distance of the node's lower corner from anchor_min; the parent's size cancels out.
Vec2 Node::offset_min() const { return place_.position - place_.size_delta * place_.pivot; }
Vec2 Node::offset_max() const { return offset_min() + place_.size_delta; }

void Node::SetOffsets(Vec2 min, Vec2 max) {
  // With a central pivot, (10, 10) and (-10, -10) store position 0 and size delta -20: a margin of
  // 10 on each side when the anchors span the parent.
  SetAnchoredPosition(min + (max - min) * place_.pivot);
  SetSizeDelta(max - min);
}

void Node::FillParent() {
  SetAnchors({0, 0}, {1, 1});
  SetOffsets({}, {});
}

void Node::SetPivot(Vec2 pivot) {
  // The position stays, so the rectangle shifts around it, and the children's anchor points shift
  // too.
  place_.pivot = pivot;
  Moved();
}

void Node::SetScale(Vec2 scale) {
  place_.scale = scale;
  Moved();
}

void Node::SetRotation(Vec3 degrees) {
  place_.rotation = {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
  Moved();
}

// Turns about z, then x, then y, and looks at the result straight on.
Transform Node::LocalTransform() const {
  Transform local{{1, 0}, {0, 1}, local_position()};
  if (const Vec3 turn = place_.rotation * kRadiansPerDegree; turn.x != 0 || turn.y != 0 || turn.z != 0) {
    // The depth is dropped, so a turn of 60 degrees about y halves the width, and one of 180
    // mirrors it.
    const Transform tilt{{std::cos(turn.y), 0}, {std::sin(turn.x) * std::sin(turn.y), std::cos(turn.x)}, {}};
    local.x_axis = tilt({std::cos(turn.z), std::sin(turn.z)});
    local.y_axis = tilt({-std::sin(turn.z), std::cos(turn.z)});
  }
  // Scaling the finished axes stretches the node along its own sides, whichever way it is turned.
  local.x_axis = local.x_axis * place_.scale.x;
  local.y_axis = local.y_axis * place_.scale.y;
  return local;
}

const Transform& Node::world_transform() const {
  // Refreshing a node refreshes its ancestors first, so a fresh node never has a stale parent.
  // Moved relies on this when it stops early.
  if (std::exchange(world_stale_, false))
    world_ = parent_ ? parent_->world_transform() * LocalTransform() : LocalTransform();
  return world_;
}

List<Vec2> Node::WorldCorners() const {
  const auto [min, max] = rect();
  return {ToWorld(min), ToWorld({min.x, max.y}), ToWorld(max), ToWorld({max.x, min.y})};
}

// Everything below a stale node is stale already.
void Node::Moved() {
  if (std::exchange(world_stale_, true)) return;
  for (const auto& child : children_) child->Moved();
}

void Node::Reshaped() {
  // Comes before the size test, since new anchors can move a node without resizing it.
  Moved();
  const Vec2 size =
      (parent_ ? parent_->size_ : Vec2()) * (place_.anchor_max - place_.anchor_min) + place_.size_delta;
  // The new size is stored before the loop because the children read it. An unchanged size ends
  // the descent here.
  if (Same(std::exchange(size_, size), size)) return;
  // Counts by index because hooks run by a child may change the list. Each child that changes size
  // also reports to this node, so OnChildrenChanged can run several times before OnResized.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Reshaped();
  Notify(&Component::OnResized);
  if (parent_) parent_->ChildrenChanged();
}

void Node::Notify(void (Component::*hook)()) {
  // By index, as a hook may add components. An error in one hook does not keep the rest from being
  // told.
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component& component = *components_[i]; component.live())
      Guarded(&component, [&] { (component.*hook)(); });
}

void Node::ChildrenChanged() { Notify(&Component::OnChildrenChanged); }

bool Node::Send(std::string_view method, const Value& argument) {
  bool called = false;
  for (const Ref<Component>& component : GetAll<Component>()) {
    // A method called earlier in the loop may have destroyed this component, which leaves its Ref
    // empty. Components that are switched off are called too.
    const MethodInfo* found = component ? component->type().FindMethod(method) : nullptr;
    if (found) Guarded(component.get(), [&] { found->Call(*component, argument); });
    // True once a component has the method, even if the call ended in an error.
    called |= found != nullptr;
  }
  return called;
}

bool Node::Broadcast(std::string_view method, const Value& argument) {
  bool called = Send(method, argument);
  // Listed after Send, so children that it added are included. Inactive children are skipped with
  // all below them, but this node is called whether active or not.
  for (const Ref<Node>& child : Children())
    if (child && child->active()) called |= child->Broadcast(method, argument);
  return called;
}

}  // namespace sixkeys
