/*
 * Makes the changes to the tree's structure and visibility, and runs the component hooks they
 * cause. New nodes are built detached, and no hook runs until Adopt or AddScene puts them in place
 * and Propagate settles their flags. Destruction runs the closing hooks, empties the handles and
 * then parks ownership in the shared state. Since a hook may change the tree again, flags are set
 * before hooks run and are checked again afterwards.
 */
#include "engine/scene/tree.h"

#include "engine/time/scheduler.h"

namespace sixkeys {
namespace {

// The object must be in `owners`, since the search result is used as it is. The others keep their
// order.
template <class T>
std::unique_ptr<T> TakeFrom(std::vector<std::unique_ptr<T>>& owners, const T& object) {
  const auto found = std::ranges::find(owners, &object, &std::unique_ptr<T>::get);
  std::unique_ptr<T> taken = std::move(*found);
  owners.erase(found);
  return taken;
}

void RunHook(Component& component, void (Component::*hook)()) {
  Guarded(&component, [&] { (component.*hook)(); });
}

class SortedClones final : public CloneMap {
 public:
  using Pair = std::pair<const SceneObject*, SceneObject*>;
  explicit SortedClones(std::vector<Pair> pairs) : pairs(std::move(pairs)) { std::ranges::sort(this->pairs); }

  // An object outside the copied subtree is its own answer, so references that lead out of it are
  // kept.
  SceneObject* CopyOf(SceneObject* original) const override {
    const auto found = std::ranges::lower_bound(pairs, original, {}, &Pair::first);
    return found != pairs.end() && found->first == original ? found->second : original;
  }
  std::vector<Pair> pairs;
};

void CopyFields(Component& from, Component& to, const CloneMap& clones) {
  for (const ComponentType* type = &from.type(); type; type = type->base())
    for (const FieldInfo& field : type->fields)
      field.copy(field.address(from, field.member), field.address(to, field.member), clones);
}

}  // namespace

std::unique_ptr<Node> Tree::NewDetached(std::string name) {
  return std::unique_ptr<Node>(new Node(std::move(name)));
}

// Copies no component fields yet, since one may refer to a node that has no copy so far. The
// parked flag is not carried over, so the copy of a parked node is merely hidden.
std::unique_ptr<Node> Tree::CloneStructure(const Node& original, Copies& copies) {
  std::unique_ptr<Node> copy = NewDetached(original.name);
  copy->tag = original.tag;
  copy->place_ = original.place_;
  copy->size_ = original.size_;
  copy->active_self_ = original.active_self_;
  copies.emplace_back(&original, copy.get());
  for (const auto& component : original.components_) {
    if (!component->type().create) continue;
    Component& twin = Attach(*copy, std::unique_ptr<Component>(component->type().create()));
    twin.type_ = component->type_;
    twin.enabled_ = component->enabled_;
    copies.emplace_back(component.get(), &twin);
  }
  for (const auto& child : original.children_)
    copy->children_.emplace_back(CloneStructure(*child, copies))->parent_ = copy.get();
  return copy;
}

std::unique_ptr<Node> Tree::Clone(const Node& original) {
  Copies copies;
  std::unique_ptr<Node> copy = CloneStructure(original, copies);
  const SortedClones clones(std::move(copies));
  // A node is its own `node_`, so this leaves just the components.
  for (const auto& [from, to] : clones.pairs)
    if (to != to->node_)
      CopyFields(*static_cast<Component*>(const_cast<SceneObject*>(from)), *static_cast<Component*>(to),
                 clones);
  copy->name += "(Clone)";
  return copy;
}

Node& Tree::ActiveScene() {
  if (State().scenes.empty()) AddScene(NewDetached(""));
  return *State().scenes.front();
}

Ref<Node> Tree::Adopt(Node* parent, std::unique_ptr<Node> node) {
  if (!parent) parent = &ActiveScene();
  Node& adopted = *parent->children_.emplace_back(std::move(node));
  adopted.parent_ = parent;
  adopted.Reshaped();
  parent->ChildrenChanged();
  Propagate(adopted);
  return &adopted;
}

// A node without a parent must be a loaded scene, as that is where it is then looked for.
std::unique_ptr<Node> Tree::Detach(Node& node) {
  Node* parent = std::exchange(node.parent_, nullptr);
  std::unique_ptr<Node> taken = TakeFrom(parent ? parent->children_ : State().scenes, node);
  if (parent) parent->ChildrenChanged();
  return taken;
}

void Tree::AddScene(std::unique_ptr<Node> scene) {
  Node& root = *State().scenes.emplace_back(std::move(scene));
  // Set before Propagate, because UpdateFlags lets a node without a parent be active only if it is
  // a scene.
  root.is_scene_ = true;
  root.SetSizeDelta({});
  Propagate(root);
}

Component& Tree::Attach(Node& node, std::unique_ptr<Component> component) {
  component->node_ = &node;
  return *node.components_.emplace_back(std::move(component));
}

void Tree::SetActive(Node& node, bool active, bool parked) {
  if (node.dying_ || (node.active_self_ == active && node.parked_self_ == parked)) return;
  node.active_self_ = active;
  node.parked_self_ = parked;
  if (node.parent_) node.parent_->ChildrenChanged();
  Propagate(node);
}

void Tree::UpdateFlags(Node& node, Components& affected) {
  const Node* parent = node.parent_;
  const bool active = node.active_self_ && !node.dying_ && (parent ? parent->active_ : node.is_scene_);
  const bool parked = node.parked_self_ || (parent && parent->parked_);
  // The nodes below take just these two flags from here, so if neither changed, the whole subtree
  // is already right.
  if (active == node.active_ && parked == node.parked_) return;
  node.active_ = active;
  node.parked_ = parked;
  for (const auto& component : node.components_) affected.emplace_back(component.get());
  for (const auto& child : node.children_) UpdateFlags(*child, affected);
}

// The flags are settled before any hook runs, since a hook may change the tree again.
void Tree::Propagate(Node& node) {
  Components affected;
  UpdateFlags(node, affected);
  if (affected.empty()) return;
  Scheduler::Current().EndHiddenRoutines();
  // Two passes, so that OnCreated has had its turn across the subtree before the first OnEnabled.
  // Each handle is tested because an earlier hook may have destroyed its component.
  for (const Ref<Component>& component : affected)
    if (component) Create(*component);
  for (const Ref<Component>& component : affected)
    if (component) Refresh(*component);
}

void Tree::Create(Component& component) {
  if (component.created_ || !component.node_->active_) return;
  // Marked before the hook, so that a change to the tree made inside it cannot run OnCreated
  // twice.
  component.created_ = component.type().created = true;
  RunHook(component, &Component::OnCreated);
}

void Tree::Refresh(Component& component) {
  Create(component);
  // Worked out after Create, since OnCreated may have disabled, hidden or destroyed the component.
  const bool live = !component.destroyed() && component.enabled_ && component.node_->active_;
  if (std::exchange(component.live_, live) == live) return;
  live ? Enable(component) : RunHook(component, &Component::OnDisabled);
}

void Tree::Enable(Component& component) {
  if (component.type().ticks && !std::exchange(component.listed_, true))
    State().ticking.emplace_back(&component);
  Scheduler& scheduler = Scheduler::Current();
  // Jobs begun by an earlier OnEnabled end here, as the hook is about to run again and could start
  // them a second time.
  scheduler.EndIf([&](const Job& job) { return job.started_on_enable && job.owner.get() == &component; });
  // Saved and put back because OnEnabled may itself enable another component.
  const Component* outer = std::exchange(scheduler.enabling, &component);
  RunHook(component, &Component::OnEnabled);
  scheduler.enabling = outer;
}

void Tree::Finish(Component& component) {
  // Cleared first, so that a Refresh during the hooks cannot bring the component back to life. A
  // component that was never created gets neither hook.
  component.enabled_ = false;
  if (std::exchange(component.live_, false)) RunHook(component, &Component::OnDisabled);
  if (std::exchange(component.created_, false)) RunHook(component, &Component::OnDestroyed);
}

// Marks the whole subtree before any closing hook runs; from then on SetActive and DestroyNow
// ignore these nodes.
void Tree::MarkDying(Node& node, Components& components) {
  node.dying_ = true;
  node.active_ = false;
  for (const auto& component : node.components_) components.emplace_back(component.get());
  for (const auto& child : node.children_) MarkDying(*child, components);
}

void Tree::EndLives(Node& node) {
  node.EndLife(node.name);
  for (const auto& component : node.components_) component->EndLife(node.name);
  for (const auto& child : node.children_) EndLives(*child);
}

void Tree::DestroyNow(SceneObject& object) {
  Node& node = *object.node_;
  if (node.dying_) return;
  if (&object != &node) {
    auto& component = static_cast<Component&>(object);
    Finish(component);
    // A hook may have destroyed this same component, which has then already left the node's list.
    if (component.destroyed()) return;
    component.EndLife(node.name);
    State().destroyed.push_back(TakeFrom(node.components_, component));
    return;
  }
  Components components;
  MarkDying(node, components);
  for (const Ref<Component>& component : components)
    if (component) Finish(*component);
  if (node.destroyed()) return;  // A hook destroyed an ancestor.
  EndLives(node);
  // The memory is kept for now because the call may come from a hook of an object inside this very
  // subtree.
  State().destroyed.push_back(Detach(node));
}

}  // namespace sixkeys
