// The jelly target of the game's scene: a soft rounded cube with melt blend shapes, its
// behaviours, its centre point and its contact effect.
#pragma once
#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {
class GameObject;
class Scene;
class Transform;
}  // namespace platform

struct TargetObjects {
  platform::GameObject* obstacle;     // tagged "obstacle"
  platform::Transform* JellyCenter;   // the cube's centre
  platform::GameObject* JellyEffect;  // inactive; the looping jelly droplets shown on contact
  platform::MaterialPtr jellyMaterial;  // the target renderer's own instance, the one themes recolour
};

// The target mesh: a unit cube with rounded edges, blend shapes 0 (melt: sag and spread),
// 8 (squash), 9 (dent in the top) and 10 (wobble). Weight 100 is the full shape; more exaggerates.
std::shared_ptr<platform::Mesh> buildJellyMesh();

// Builds the target. Its Obstacle, horizontal_movement and vertical_movement are left without
// the ball: the caller sets ball_player and bp.
TargetObjects buildTarget(platform::Scene& scene);
