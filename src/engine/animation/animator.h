// Named states that play keyed clips on a node and its children.
//
//   Animator:
//     start: Idle
//     states:
//       Idle: {loop: true, keys: {Lamp.alpha: {0: 1, 0.5: 0.4, 1: 1}}}
//       Open:
//         keys: {Door.x: {0: 0, 0.6: -500}, Door/Knob.angle: {0: 0, 0.2: 40}, Hint.active: {0: false}}
//         events: {0.6: DoorOpened}
//         next: Idle
//     transitions: [{from: Idle, to: Open, when: knock}]
#pragma once

#include <array>

#include "engine/scene/component.h"

namespace sixkeys {

struct Clip;

// The `states` of a template: clips that clones share, and the nodes and handlers that they refer to.
struct AnimatorStates {
  std::shared_ptr<const std::vector<Clip>> clips;
  List<Ref<Node>> targets;
  List<Binding> events;
};

template <>
struct Codec<AnimatorStates> {
  static void Read(const Value& value, AnimatorStates& out, const Reading& reading);
  static void Relink(AnimatorStates& states, const CloneMap& clones);
};

// Disabling it freezes the pose and frees the properties. Showing the node again restarts the default
// state, unless it was parked.
class Animator : public Component {
 public:
  static constexpr int kLayers = 2;
  float speed = 1;

  // From `progress`, 0 to 1, even if it is already playing. An unknown state is a scene error.
  void Play(std::string_view state, int layer = 0, float progress = 0);
  void SetBool(std::string_view parameter, bool value);
  bool GetBool(std::string_view parameter) const;
  void SetTrigger(std::string_view parameter);
  void ResetTrigger(std::string_view parameter);

  bool HasState(std::string_view state) const;
  std::string state(int layer = 0) const;
  std::string clip_name(int layer = 0) const;
  float clip_length(int layer = 0) const;
  float LengthOf(std::string_view state) const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Lint() const override;

 private:
  friend class Animators;
  struct Transition {
    Value from, to;
    std::string when, unless;
    bool at_end = false;
    FIELDS(from, to, when, unless, at_end);
  };
  struct Layer {
    bool ended() const;
    std::vector<int> TakeDueEvents();

    const Clip* clip = nullptr;
    double time = 0;
    int cycle = 0;
    size_t next_event = 0;
    int entries = 0;  // Tells whether a handler has played something meanwhile.
  };

  int CheckedLayer(int layer) const;
  const Clip* FindClip(std::string_view state) const;
  const Clip& ClipOf(std::string_view state) const;
  const Clip* DefaultClip(int layer) const;
  const Clip* ClipOn(int layer) const;
  void ForgetIfHidden();
  void Begin();
  void Enter(const Clip& clip, int layer, double time);
  void Advance();
  void TakeTransitions();
  bool Allows(const Transition& transition, const Clip& to) const;
  void Pose();
  void RaiseEvents(int layer);
  void PlayState(std::string state) { Play(state); }

  AnimatorStates states_;
  List<Value> start_;
  List<Transition> transitions_;
  FIELDS(states_, start_, transitions_, speed);
  METHODS(PlayState);

  std::array<Layer, kLayers> layers_;
  List<std::string> switches_, triggers_;  // Those that are set.
  bool shown_ = false, begun_ = false, posed_ = false;
};

}  // namespace sixkeys
