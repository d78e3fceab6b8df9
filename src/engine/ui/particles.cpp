/*
 * Keeps a list of short-lived particles and draws each as a tinted quad. Enabling refills the
 * list, each frame ages it, drops the expired and adds new ones, and painting derives positions
 * from age alone. Emission and ageing keep age below life, so painting can divide by life.
 */
#include "engine/ui/particles.h"

#include "engine/render/painter.h"
#include "engine/time/clock.h"

namespace sixkeys {
namespace {

constexpr int kMostParticles = 2000;
constexpr float kHalfTurn = 180 * kRadiansPerDegree;

Vec2 Heading(float radians) { return {std::cos(radians), std::sin(radians)}; }

}  // namespace

void Particles::OnEnabled() {
  particles_.clear();
  // Seeded by path, so a node starts with the same particles each time it is enabled.
  random_ = RandomSource(std::hash<std::string>()(Path()));
  // Without a burst, rate 10 and lives up to 6 try 60 particles aged 0 to 5.9; Emit drops those
  // past their drawn life.
  const float wanted = burst > 0 ? burst : rate * life.y;
  for (int i = 0; i < std::min<float>(wanted, kMostParticles); ++i) Emit(burst > 0 ? 0 : i / rate);
}

void Particles::OnUpdate() {
  for (Particle& particle : particles_) particle.age += FrameTime();
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
  // The fraction carries over: rate 10 at 60 frames a second gives one birth about every sixth
  // frame, after a burst too.
  for (due_ = std::min<float>(due_ + rate * FrameTime(), kMostParticles); due_ >= 1; --due_) Emit(0);
}

void Particles::Emit(float age) {
  // The root spreads added velocities evenly over a disc instead of crowding its centre.
  const Particle particle{.start{random_.Float(0, 1), random_.Float(0, 1)},
                          .velocity = velocity + Heading(random_.Float(-kHalfTurn, kHalfTurn)) * spread *
                                                     std::sqrt(random_.Float(0, 1)),
                          .age = age,
                          .life = random_.Float(life.x, life.y),
                          .size = random_.Float(size.x, size.y),
                          .spin = random_.Float(-spin, spin) * kRadiansPerDegree,
                          .phase = random_.Float(-kHalfTurn, kHalfTurn)};
  if (age < particle.life && count() < kMostParticles) particles_.push_back(particle);
}

void Particles::Paint(Painter& painter) const {
  const Rect area = painter.subject.rect;
  const Rect quad = Rect::Around({}, {1, picture ? picture.size().y / picture.size().x : 1});
  for (const Particle& particle : particles_) {
    const float age = particle.age, spent = age / particle.life;
    const Vec2 drift(sway * std::sin(particle.phase + age * 1.5f), -gravity * age * age / 2);
    const Vec2 at = area.min + area.size() * particle.start + particle.velocity * age + drift;
    const Vec2 across = Heading(spin != 0 ? particle.phase + particle.spin * age : 0) * particle.size *
                        (twinkle ? std::sin(spent * kHalfTurn) : 1);
    // Opaque after a twelfth of its life, fading over the last fifth.
    const float alpha = Clamp01(std::min(spent * 12, (1 - spent) * 5));
    painter.DrawQuad(picture.source().get(), {{0, 1}, {1, 0}}, quad,
                     painter.subject.to_pixels * Transform{across, {-across.y, across.x}, at},
                     color.WithAlpha(color.a * alpha));
  }
}

COMPONENT(Particles, Graphic);

}  // namespace sixkeys
