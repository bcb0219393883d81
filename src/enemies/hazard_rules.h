// What every hazard pattern shares: its target, the visible half-screen, one-draw rows, and the
// two rules most motions are made of: the bounce between two bounds and the sine swing.
#pragma once
#include <cmath>

#include "levelflow/GlobalVariables.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "enemies/enemy_main.h"

namespace hazard {

// The jelly target of the nearest enemy_main, looked up afresh: patterns are moved between
// holders only by the scene, but nothing pins them to one.
inline platform::GameObject* target(const platform::Behaviour& b) {
  return b.gameObject()->GetComponentInParent<enemy_main>()->obstacle;
}

// Several patterns hold the target still, every frame, so that its own slides cannot move it.
inline void pinTarget(const platform::Behaviour& b, platform::Vec3 at) { target(b)->transform.setPosition(at); }

// The visible half-width on the screen of the pattern's own scene.
inline float W(const platform::Behaviour& b) { return GlobalVariables::GetScreenWidth(b.scene().device()); }
inline float H() { return GlobalVariables::GetScreenHeight(); }

// A row in [a, b) from a generator made for this one draw and seeded with the tick count, so
// draws made in the same millisecond (pattern row, target height) share their sample.
inline float drawRow(const platform::Behaviour& b, int a, int bEnd) {
  return static_cast<float>(platform::freshRange(b.scene().tickCountMs(), a, bEnd));
}

inline void turnZ(platform::GameObject* piece, float degrees) { piece->transform.Rotate(0, 0, degrees); }

// The bounce rule, after this frame's move: a piece at `c`, `size` long, whose far edge is past
// `hi` takes `whenHigh`; then one whose near edge is past `lo` takes `whenLow`. Both tests are
// strict and the second wins, so a piece longer than the room between its bounds hovers at `lo`.
inline void bounce(float c, float size, float lo, float hi, platform::Vec3& move, platform::Vec3 whenHigh,
                   platform::Vec3 whenLow) {
  if (c > hi - size / 2) move = whenHigh;
  if (c < size / 2 + lo) move = whenLow;
}

// The sine swing: the phase advances by `dt` and the piece turns by k·sin(phase) degrees, so
// the angle swings out by about k / sin(dt/2) and back once every 2π/dt frames. A speed
// multiplier scales both, as the slower swings of the game are written.
inline float swingStep(float& t, float dt, float k, float speed_multiplier) {
  t = t + dt * speed_multiplier;
  return k * speed_multiplier * std::sin(t);
}

}  // namespace hazard
