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

#include "engine/scene/component.h"

namespace sixkeys {

// Disabling it freezes the pose and frees the properties. Showing the node again restarts the default
// state, unless it was parked.
class Animator : public Component {
 public:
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
  // Passes 1 at the clip's end and keeps growing.
  float progress(int layer = 0) const;
};

}  // namespace sixkeys
