// The game's one random source. The same seed gives the same numbers on every machine.
#pragma once

#include <cstdint>
#include <utility>

namespace sixkeys {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) : state_(seed) {}

  // Leaves out `end`; an empty range gives `first`.
  int Integer(int first, int end);
  // Includes both ends.
  float Float(float low, float high);

  template <class Items>
  void Shuffle(Items& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
      std::swap(items[i], items[Integer(0, i + 1)]);
  }

 private:
  uint64_t Next();
  uint64_t state_;
};

// Assign to it to seed it.
RandomSource& Random();

}  // namespace sixkeys
