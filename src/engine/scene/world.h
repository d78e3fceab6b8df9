// The running game: its scenes and its frame. There is one World at a time; a test makes its own.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/scene/component.h"

namespace sixkeys {

// Where the engine's other folders hook into the frame. Between them the world runs, in this order:
// kInput, starts, (fixed ticks, kContacts), updates, delayed calls and routines, kTweens, kAnimators,
// destruction, the starts of what these opened, kLayout, end-of-frame waits, the starts of what they opened
// (and kLayout again if there were any), kSpare. So what a frame draws has started. kSpare is for work done
// ahead, in what the frame has left (StepMilliseconds), so that nothing the frame must do comes after it.
enum class Phase { kInput, kContacts, kTweens, kAnimators, kLayout, kSpare };
bool RegisterFrameStep(Phase phase, void (*step)());
#define FRAME_STEP(phase, function) \
  [[maybe_unused]] static const bool kRegistered##function = ::sixkeys::RegisterFrameStep(phase, function)

class World {
 public:
  World();
  ~World();
  static World& Current();

  // One frame: a sixtieth of a second.
  void Step();
  // How long the main thread has been at this frame's step, in milliseconds.
  double StepMilliseconds() const;

  // The world's one T, made on first use and destroyed after the scenes.
  template <class T>
  static T& Service() {
    static const int slot = NewServiceSlot();
    std::shared_ptr<void>& service = Current().ServiceAt(slot);
    if (!service) service = std::make_shared<T>();
    return *static_cast<T*>(service.get());
  }

 private:
  friend class Tree;
  struct State;
  static int NewServiceSlot();
  std::shared_ptr<void>& ServiceAt(int slot);
  void RunStarts();
  void RunHook(void (Component::*hook)());
  void RunFixedTicks();
  void RunPosted();
  void RunDestruction();

  std::unique_ptr<State> state_;
};

// Scenes are content/scenes/NAME.yaml. Loads and unloads take a few frames, and happen in the order asked.
bool SceneExists(std::string_view name);
bool IsSceneLoaded(std::string_view name);
// `done` is told whether the scene is there now.
void LoadScene(std::string name, Callback<bool> done = {});
void UnloadScene(std::string name, Action done = {});
bool LoadSceneNow(std::string_view name);
// Where a window shows the game, starts reading the scene on another thread for a load soon after.
void PrepareScene(std::string_view name);

// The roots of one scene, or of all in the order they were loaded.
List<Ref<Node>> SceneRoots(std::string_view scene = {});
// Both search all scenes, and find only shown nodes. The name may be the end of a path.
Ref<Node> FindNode(std::string_view name);
List<Ref<Node>> FindNodesWithTag(std::string_view tag);
template <class T>
Ref<T> FindComponent(bool hidden_too = false) {
  for (const Ref<Node>& root : SceneRoots())
    if (Ref<T> found = root->GetInChildren<T>(hidden_too)) return found;
  return {};
}

// Calls a method of the named node at the start of the next frame.
void PostMessage(std::string node, std::string method, Value argument = {});
// Runs the action at the start of the next frame.
void Post(Action action);
// Runs `work` on another thread, where it must not touch the scene, and then `done` on the main loop.
void RunInBackground(std::function<void()> work, Action done);
// Waits until all such work of the world is over, if there is one, so that every `done` runs at the start of
// the next frame.
void FinishBackgroundWork();
int LiveNodeCount();

}  // namespace sixkeys
