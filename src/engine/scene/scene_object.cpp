/*
 * Turns paths and type tests into walks over the node tree, and keeps the shared cell that tells
 * handles their object is gone. Lookups by path end in TryFind, those by type in First or Search;
 * the strict forms run the lenient one and fail when it comes back empty. Adding, showing and
 * destroying are handed to Tree.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/tree.h"

namespace sixkeys {
namespace {

Node* ChildNamed(const Node& parent, std::string_view name) {
  for (const auto& child : parent.raw_children())
    if (child->name == name) return child.get();
  return nullptr;
}

}  // namespace

void Lifeline::Release() {
  if (--cell_->holders == 0) delete cell_;
}

void Lifeline::FailEmpty(const std::type_info& handle) const {
  std::string type = NameOfType(handle);
  type.pop_back();  // It is asked of a pointer, so that the class need not be complete.
  throw SceneError(cell_ ? fmt::format("used the destroyed {} of '{}'", type, cell_->last_name)
                         : fmt::format("used an empty handle to a {}", type));
}

SceneObject::SceneObject() { life_.cell_ = new Lifeline::Cell{this, 1, {}}; }
SceneObject::~SceneObject() { life_.cell_->object = nullptr; }

// The name is kept for FailEmpty, which may run when the object's own memory is gone.
void SceneObject::EndLife(std::string last_name) {
  life_.cell_->object = nullptr;
  life_.cell_->last_name = std::move(last_name);
}

Ref<Node> SceneObject::node() const { return node_; }

std::string SceneObject::Path() const {
  std::string path = node_->name;
  for (const Node* above = node_->raw_parent(); above; above = above->raw_parent())
    path.insert(0, above->name + "/");
  return path;
}

// Showing clears the node's own parked flag; hiding a node that is already parked leaves it
// parked.
void SceneObject::SetActive(bool active) { Tree::SetActive(*node_, active, !active && node_->parked_self_); }

// An empty path gives the node itself. `..` from a root gives an empty handle, since raw_parent()
// leaves out the scene node.
Ref<Node> SceneObject::TryFind(std::string_view path) const {
  Node* at = node_;
  while (at && !path.empty()) {
    const std::string_view name = path.substr(0, path.find('/'));
    at = name == ".." ? at->raw_parent() : name == "." ? at : ChildNamed(*at, name);
    // The last name has no slash after it, so the cut is clamped: `Page/Next` loses 5 characters,
    // then min(5, 4) = 4.
    path.remove_prefix(std::min(name.size() + 1, path.size()));
  }
  return at;
}

Ref<SceneObject> SceneObject::Descendant(std::string_view path) const { return TryFind(path); }

Ref<Node> SceneObject::Find(std::string_view path, SourceLine line) const {
  return Require(TryFind(path), path, line);
}

// Walks the path again to learn whether the node or only its component was absent.
void SceneObject::FailFind(std::string_view path, const std::type_info& type, SourceLine line) const {
  const Ref<Node> found = TryFind(path);
  Fail(found ? fmt::format("'{}' has no {}", found->Path(), NameOfType(type))
             : fmt::format("'{}' has no child '{}'", Path(), path),
       line);
}

// Depth first, with a node's components before its children. kShownBelow tests the flag of each
// child but not of the start, so a search from a hidden node still looks below it.
std::vector<SceneObject*> SceneObject::Search(Scope scope, Test test, bool first_only) const {
  std::vector<SceneObject*> found;
  const auto visit = [&](const auto& again, const Node& at) -> void {
    for (const auto& component : at.components_)
      if (test(component.get())) found.push_back(component.get());
    if (scope == Scope::kOwn || (first_only && !found.empty())) return;
    if (scope == Scope::kAbove) return at.parent_ ? again(again, *at.parent_) : void();
    for (const auto& child : at.children_)
      if ((scope == Scope::kAllBelow || child->active_self_) && (!first_only || found.empty()))
        again(again, *child);
  };
  visit(visit, *node_);
  return found;
}

SceneObject* SceneObject::First(Scope scope, Test test) const {
  for (const auto& component : node_->components_)
    if (test(component.get())) return component.get();
  if (scope == Scope::kOwn) return nullptr;
  const std::vector<SceneObject*> found = Search(scope, test, true);
  return found.empty() ? nullptr : found.front();
}

// Ownership is taken before the check, so that the component is freed if Fail throws. On an active
// node Refresh runs its first hooks before Add returns.
void SceneObject::Attach(Component* component) {
  std::unique_ptr<Component> owned(component);
  if (node_->destroyed()) Fail(fmt::format("added a component to the destroyed '{}'", node_->name));
  Tree::Refresh(Tree::Attach(*node_, std::move(owned)));
}

void Destroy(const Ref<SceneObject>& object, float seconds) {
  if (object) Tree::State().doomed.push_back({object, seconds});
}

void DestroyNow(const Ref<SceneObject>& object) {
  if (object) Tree::DestroyNow(*object);
}

}  // namespace sixkeys
