// The hazard holder's 35 patterns: their pieces (shapes, sizes, colliders tagged "enemy"),
// their behaviours and their starting places, all inactive until the level table picks one.
#pragma once
#include "platform/render/material.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// Puts an enemy_main aimed at `obstacle` on `enemy1` and builds its children 0 to 34, all
// inactive. Every piece shares `enemyMat`, so recolouring it recolours every hazard.
void buildHazardPatterns(platform::Scene& scene, platform::GameObject* enemy1, platform::MaterialPtr enemyMat,
                         platform::GameObject* obstacle);
