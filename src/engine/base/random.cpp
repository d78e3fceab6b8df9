/*
 * Draws numbers by stepping a counter and mixing its bits; Random() holds the shared source,
 * seeded by std::random_device on first use.
 */
#include "engine/base/random.h"

#include <random>

namespace sixkeys {

uint64_t RandomSource::Next() {
  uint64_t bits = state_ += 0x9e3779b97f4a7c15;
  bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
  return bits ^ bits >> 31;
}

int RandomSource::Integer(int first, int end) {
  if (end <= first) return first;
  // Widened first, as end - first can overflow an int.
  return static_cast<int>(first + static_cast<int64_t>(Next() % (int64_t{end} - first)));
}

float RandomSource::Float(float low, float high) {
  // 24 bits, which a float holds exactly.
  constexpr uint64_t kSteps = (1 << 24) - 1;
  return low + (high - low) * (static_cast<float>(Next() & kSteps) / kSteps);
}

RandomSource& Random() {
  static RandomSource source(std::random_device{}());
  return source;
}

}  // namespace sixkeys
