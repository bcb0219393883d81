/*
 * Expands a 64-bit seed into two words of state that each draw advances; ranges and points are
 * built on those draws, so the same seed and the same calls repeat the same results.
 */
#include "platform/core/random.h"

#include <cmath>

namespace platform {

static uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::reseed(uint64_t seed) {
  uint64_t x = seed;
  // The mixing steps are invertible and x differs between the two calls, so the words cannot both
  // be zero, a state that would yield zeros for ever.
  s_[0] = splitmix(x);
  s_[1] = splitmix(x);
}

float Random::value() {
  // xorshift128+
  uint64_t s1 = s_[0];
  const uint64_t s0 = s_[1];
  s_[0] = s0;
  s1 ^= s1 << 23;
  s_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  uint64_t r = s_[1] + s0;
  // 24 high bits give an exactly representable float in [0, 1).
  return static_cast<float>(r >> 40) * (1.0f / 16777216.0f);
}

int Random::range(int a, int b) {
  // Returns before drawing, so an empty range does not advance the sequence.
  if (b <= a) return a;
  int v = a + static_cast<int>(std::floor(value() * static_cast<float>(b - a)));
  return v < b ? v : b - 1;
}

float Random::range(float a, float b) { return a + value() * (b - a); }

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{value() * 2 - 1, value() * 2 - 1, value() * 2 - 1};
    // Points outside are redrawn, not scaled back, which keeps the density even; the number of
    // draws varies.
    if (Vec3::dot(p, p) <= 1) return p;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p{value() * 2 - 1, value() * 2 - 1};
    if (p.x * p.x + p.y * p.y <= 1) return p;
  }
}

int freshRange(uint64_t seed, int a, int b) {
  Random r(seed);
  if (b <= a) return a;
  double u = r.value();
  // Double holds widths above 16777216 exactly, where the float in range() may round.
  int v = a + static_cast<int>(std::floor(u * static_cast<double>(b - a)));
  return v < b ? v : b - 1;
}

}  // namespace platform
