// Random numbers: the runtime's seeded generator, and fresh one-draw generators seeded from a tick count.
#pragma once
#include <cstdint>

#include "platform/core/math.h"

namespace platform {

// Small, fast, deterministic generator (splitmix64 feeding xoshiro128+ style state).
class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  float value();                       // uniform in [0, 1)
  int range(int a, int b);             // uniform integer in [a, b); a when b <= a
  float range(float a, float b);       // uniform in [a, b)
  Vec3 insideUnitSphere();
  Vec2 insideUnitCircle();

 private:
  uint64_t s_[2]{};
};

// A generator created for a single draw from `seed` (normally the millisecond tick count):
// an integer in [a, b) as a + floor(u * (b - a)), u its first uniform sample.
int freshRange(uint64_t seed, int a, int b);

}  // namespace platform
