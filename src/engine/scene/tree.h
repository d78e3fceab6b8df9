// The operations that change the tree's structure and run the hooks, and the world's state. For the engine
// only.
#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <future>

#include "engine/scene/world.h"

namespace sixkeys {

struct World::State {
  struct Doomed {
    Ref<SceneObject> object;
    float seconds;
  };
  struct SceneChange {
    std::function<void()> apply;
    int frames_left = 2;
  };
  struct BackgroundWork {
    std::future<void> work;
    Action done;
  };

  std::vector<std::unique_ptr<Node>> scenes;
  std::deque<SceneChange> scene_changes;
  std::vector<Ref<Component>> ticking;
  std::vector<Doomed> doomed;
  std::vector<std::unique_ptr<SceneObject>> destroyed;
  std::vector<Action> posted;
  std::vector<BackgroundWork> background;
  std::chrono::steady_clock::time_point step_began;
  std::array<std::shared_ptr<void>, 128> services;
  double unticked_seconds = 0;
};

class Tree {
 public:
  static World::State& State() { return *World::Current().state_; }

  // A node outside every scene: it is never active.
  static std::unique_ptr<Node> NewDetached(std::string name);
  static std::unique_ptr<Node> Clone(const Node& original);
  // Makes it the last child, and runs the hooks that this calls for. No parent means the active scene.
  static Ref<Node> Adopt(Node* parent, std::unique_ptr<Node> node);
  static std::unique_ptr<Node> Detach(Node& node);
  static void AddScene(std::unique_ptr<Node> scene);
  static Component& Attach(Node& node, std::unique_ptr<Component> component);

  static void SetActive(Node& node, bool active, bool parked);
  // Brings the hooks of the component up to date with its switches.
  static void Refresh(Component& component);
  static void DestroyNow(SceneObject& object);

 private:
  using Components = std::vector<Ref<Component>>;
  using Copies = std::vector<std::pair<const SceneObject*, SceneObject*>>;

  static Node& ActiveScene();
  static void Propagate(Node& node);
  static void UpdateFlags(Node& node, Components& affected);
  static void Create(Component& component);
  static void Enable(Component& component);
  static void Finish(Component& component);
  static void MarkDying(Node& node, Components& components);
  static void EndLives(Node& node);
  static std::unique_ptr<Node> CloneStructure(const Node& original, Copies& copies);
};

}  // namespace sixkeys
