/*
 * Counts the looks since a screen last showed something new. Items in sight are hashed twice, by
 * content and by pose, and a hash not met before resets the counters that the queries read.
 */
#include "playtest/watcher.h"

#include "engine/time/clock.h"

namespace sixkeys::playtest {
namespace {

size_t SightOf(const Item& item) {
  size_t hash = Mix(item.place, item.handler != nullptr);
  if (item.text) hash = Mix(hash, item.text->text());
  if (item.image && item.image->picture) hash = Mix(hash, item.image->picture.path());
  return hash;
}

// Coarse, so that a loop soon runs out of new poses.
size_t PoseOf(const Item& item) {
  constexpr float kPixels = 8, kShades = 16;
  size_t hash = item.place;
  const float alpha = item.alpha * (item.image ? item.image->color.a : 1);
  const Vec2 min = item.rect.min / kPixels, max = item.rect.max / kPixels;
  // Rounding to steps of 8 pixels turns an x of 97 and one of 99 both into 12, so drift within a
  // step adds no pose.
  for (const float number : {min.x, min.y, max.x, max.y, alpha * kShades})
    hash = Mix(hash, std::lround(number));
  return item.image ? Mix(hash, std::lround(item.image->fill() * kShades)) : hash;
}

}  // namespace

void Watcher::Look(const Screen& screen) {
  ++looks_since_motion_;
  ++looks_since_progress_;
  for (const Item& item : screen.items()) {
    if (!item.in_sight()) continue;
    if (poses_.insert(PoseOf(item)).second) looks_since_motion_ = 0;
    // A new pose alone leaves the progress counter running: text that only slides is motion.
    if (sights_.insert(SightOf(item)).second) looks_since_motion_ = looks_since_progress_ = 0;
  }
}

float Watcher::seconds_without_progress() const {
  return looks_since_progress_ * kFramesPerLook * kStepSeconds;
}

}  // namespace sixkeys::playtest
