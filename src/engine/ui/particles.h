// Small pictures that are born all over the node's rectangle, drift and fade: snow, petals, sparkles.
//
//   /Snow: {anchor: [0, 1, 1, 1], size: [0, 0], Particles: {picture: ui/circle, life: 12, velocity: [0,
//   -240]}}
#pragma once

#include "engine/base/random.h"
#include "engine/ui/graphic.h"

namespace sixkeys {

// Pairs are ranges, from which each particle draws its own value.
class Particles : public Graphic {
 public:
  Particles() { takes_hits = false; }

  Picture picture;
  float rate = 10;  // Born a second.
  int burst = 0;    // Born at once whenever it is shown. Without a burst it starts as if it had long been on.
  Vec2 life{4, 6};  // Seconds.
  Vec2 size{20, 44};
  Vec2 velocity{0, -200};
  float spread = 40;  // The most speed that is added, in any direction.
  float gravity = 0;
  float sway = 0;        // How far it swings from side to side.
  float spin = 0;        // The most degrees a second, either way.
  bool twinkle = false;  // Grows and shrinks over its life.
  FIELDS(picture, rate, burst, life, size, velocity, spread, gravity, sway, spin, twinkle);

  int count() const { return static_cast<int>(particles_.size()); }

  void OnEnabled() override;
  void OnUpdate() override;
  void Paint(Painter& painter) const override;

 private:
  // Where it is follows from its age alone.
  struct Particle {
    Vec2 start;  // As fractions of the node's rectangle, which may not have its size yet.
    Vec2 velocity;
    float age, life, size, spin, phase;
  };
  void Emit(float age);

  std::vector<Particle> particles_;
  float due_ = 0;
  // Its own, so that decoration never changes the game's luck.
  RandomSource random_;
};

}  // namespace sixkeys
