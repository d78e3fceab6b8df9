// Behaviour attached to a node.
//
//   class Lamp : public Component {
//     void OnStarted() override { Delay(_wait, [this] { Flick(); }); }
//     void Flick();
//     Ref<Image> _glow;
//     float _wait = 1;
//     FIELDS(_glow, _wait);  // What a template may set, and a clone copies.
//     METHODS(Flick);        // What bindings, animation events and Invoke may call.
//   };
//   COMPONENT(Lamp, Component);  // In the .cpp file; see component_type.h.
#pragma once

#include <optional>

#include "engine/scene/component_type.h"
#include "engine/scene/node.h"
#include "engine/scene/signal.h"
#include "engine/time/routine.h"

namespace sixkeys {

class Component : public SceneObject {
 public:
  // Switched off, a component can still be called but gets no start, updates or pointer events.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active node.
  bool live() const { return live_; }
  const ComponentType& type() const;

  // Runs to the first wait at once. Hiding the node ends the routine; on a hidden node it does not start.
  Running Start(Routine routine);
  // The same for a lambda that is a routine; its captures are kept for as long as it runs.
  template <class Lambda>
    requires std::is_invocable_r_v<Routine, Lambda>
  Running Start(Lambda lambda) {
    return Start(KeepCaptures(std::move(lambda)));
  }
  // Stops what `slot` holds and starts this in its place.
  void Restart(Running& slot, Routine routine);
  void StopAllRoutines();
  // A routine that goes on while the node is hidden, and is spared by StopAllRoutines.
  Running StartTask(Routine routine);

  // Delayed calls go on while the node is hidden, and end with the component. They take a lambda, a method
  // or an Action. Delay and Repeat count game time; DelayMs counts real time and is spared by CancelDelays.
  template <class Function>
  Running Delay(float seconds, Function function, SourceLine line = SourceLine::current()) {
    return Schedule({.first = seconds}, Own(std::move(function), line));
  }
  template <class Function>
  Running Repeat(float first, float interval, Function function, SourceLine line = SourceLine::current()) {
    return Schedule({.first = first, .interval = interval}, Own(std::move(function), line));
  }
  template <class Function>
  Running DelayMs(int milliseconds, Function function, SourceLine line = SourceLine::current()) {
    return Schedule({.first = milliseconds / 1000.f, .real = true}, Own(std::move(function), line));
  }
  // The same by the name of a METHODS member.
  Running Invoke(std::string method, float seconds, std::optional<float> interval = {});
  // Those invoked under this name, or with no name all.
  void CancelDelays(std::string_view method = {});

  // Inside the call that first shows the node.
  virtual void OnCreated() {}
  // Also when a parked node returns; the routines and delays that it started last time are dropped first.
  virtual void OnEnabled() {}
  // Once, before the first update.
  virtual void OnStarted() {}
  virtual void OnFixedTick() {}
  virtual void OnUpdate() {}
  virtual void OnDisabled() {}
  // Only if it was created.
  virtual void OnDestroyed() {}

  // While live: the node's size changed; a child came, went, moved in order, was shown, hidden or resized.
  virtual void OnResized() {}
  virtual void OnChildrenChanged() {}
  // The size that a template's node takes when it gives none.
  virtual std::optional<Vec2> NaturalSize() const { return {}; }
  // Run by lint on every component of every template, which is never shown. Calls Fail or ReportError.
  virtual void Lint() const {}

 private:
  friend class Tree;
  friend class World;
  struct Timing {
    float first = 0;
    std::optional<float> interval;
    bool real = false;
    std::string name;
  };

  template <class Lambda>
  static Routine KeepCaptures(Lambda lambda) {
    co_await lambda();
  }
  Running Schedule(Timing timing, Action action);

  mutable const ComponentType* type_ = nullptr;
  bool enabled_ = true, live_ = false, created_ = false, started_ = false, listed_ = false;
};

}  // namespace sixkeys
