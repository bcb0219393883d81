// What every hazard pattern shares: its target, the visible half-screen and one-draw rows,
// and the closing-pair step that seven patterns run.
#pragma once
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

inline float W() { return GlobalVariables::GetScreenWidth(); }
inline float H() { return GlobalVariables::GetScreenHeight(); }

// A row in [a, b) from a generator made for this one draw and seeded with the tick count, so
// draws made in the same millisecond (pattern row, target height) share their sample.
inline float drawRow(const platform::Behaviour& b, int a, int bEnd) {
  return static_cast<float>(platform::freshRange(b.scene().tickCountMs(), a, bEnd));
}

inline void turnZ(platform::GameObject* piece, float degrees) { piece->transform.Rotate(0, 0, degrees); }

// One frame of a closing pair: the left cube runs with `move`, the right one mirrors it, and
// only the left cube is tested, against the centre line and then the left screen edge.
void closingPairStep(platform::GameObject* cube_negetive, platform::GameObject* cube_positive, platform::Vec3& move,
                     float vClose, float vOpen);

}  // namespace hazard
