/*
 * Loads and unloads scenes by name and finds nodes across all the loaded ones. LoadScene and
 * UnloadScene only queue their work in the tree's state, while LoadSceneNow builds at once.
 * Searches walk below each scene node, so the scene nodes themselves are not among the results.
 */
#include "engine/assets/content.h"
#include "engine/assets/template.h"
#include "engine/scene/tree.h"

namespace sixkeys {
namespace {

std::string SceneFile(std::string_view name) { return fmt::format("scenes/{}", name); }

Node* LoadedScene(std::string_view name) {
  for (const auto& scene : Tree::State().scenes)
    if (scene->name == name) return scene.get();
  return nullptr;
}

template <class Visit>
void VisitBelow(const Node& parent, const Visit& visit) {
  for (const auto& child : parent.raw_children()) {
    visit(*child);
    VisitBelow(*child, visit);
  }
}

template <class Test>
List<Ref<Node>> NodesWhere(Test test) {
  List<Ref<Node>> found;
  for (const auto& scene : Tree::State().scenes)
    VisitBelow(*scene, [&](Node& node) {
      if (test(node)) found.emplace_back(&node);
    });
  return found;
}

}  // namespace

bool SceneExists(std::string_view name) { return ContentExists(SceneFile(name) + ".yaml"); }

bool IsSceneLoaded(std::string_view name) { return LoadedScene(name) != nullptr; }

void PrepareScene(std::string_view name) { PlanAhead(SceneFile(name)); }

bool LoadSceneNow(std::string_view name) {
  std::unique_ptr<Node> scene;
  Guarded(nullptr, [&] { scene = BuildOriginal(SceneFile(name)); });
  if (!scene) return false;
  // Named before it is added, because AddScene runs hooks and these may look the scene up by name.
  scene->name = name;
  Tree::AddScene(std::move(scene));
  return true;
}

void LoadScene(std::string name, Callback<bool> done) {
  Tree::State().scene_changes.push_back({[=] { CallGuarded(done, LoadSceneNow(name)); }});
}

void UnloadScene(std::string name, Action done) {
  Tree::State().scene_changes.push_back({[=] {
    // The name is looked up when the queued change runs. If no such scene is loaded the handle is
    // empty, nothing is destroyed, and `done` is still called.
    DestroyNow(LoadedScene(name));
    ReleaseTemplates();
    CallGuarded(done);
  }});
}

List<Ref<Node>> SceneRoots(std::string_view scene) {
  List<Ref<Node>> roots;
  for (const auto& loaded : Tree::State().scenes)
    if (scene.empty() || loaded->name == scene)
      for (const auto& root : loaded->raw_children()) roots.emplace_back(root.get());
  return roots;
}

// `Page/Next` finds `Canvas/Page/Next`, but `Next` does not find `PageNext`, because the slash put
// before both sides makes whole names match. Testing the node's own name first spares building
// most paths. The first match in tree order wins.
Ref<Node> FindNode(std::string_view name) {
  const std::string ending = fmt::format("/{}", name);
  const List<Ref<Node>> found = NodesWhere([&](const Node& node) {
    return node.active() && name.ends_with(node.name) && ("/" + node.Path()).ends_with(ending);
  });
  return found.empty() ? Ref<Node>() : found[0];
}

List<Ref<Node>> FindNodesWithTag(std::string_view tag) {
  return NodesWhere([&](const Node& node) { return node.active() && node.tag == tag; });
}

int LiveNodeCount() {
  return NodesWhere([](const Node&) { return true; }).count();
}

}  // namespace sixkeys
