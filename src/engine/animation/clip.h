// An animator state's keys and events as read from a template. Clips never change, so clones share them.
#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/property.h"
#include "engine/animation/tween.h"
#include "engine/assets/picture.h"

namespace sixkeys {

struct Track {
  enum class Kind { kNumeric, kPicture, kActive };
  struct Key {
    float time = 0;
    Amount amount, slope;
    Picture picture;
  };

  void Apply(const Ref<Node>& node, float time) const;

  int target = 0;  // Among the animator's targets.
  Kind kind = Kind::kNumeric;
  const Property* property = nullptr;
  EaseType ease = EaseType::Unset;  // Unset is one smooth curve through all the keys.
  bool stepped = false;
  std::vector<Key> keys;

 private:
  Amount Between(const Key& from, const Key& to, float time) const;
};

struct Clip {
  struct Event {
    float time = 0;
    int binding = 0;  // Among the animator's events.
  };

  std::string state, name, next;
  float length = 0, speed = 1;
  int layer = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<Event> events;  // In order of time.
};

// Frame times do not add up exactly; without it a key or an event could come one frame late.
inline constexpr float kKeySlack = 1e-4f;

}  // namespace sixkeys
