// The star pickup of the game's scene: a painted gold star sprite with its collider,
// collection animation and sound, and StarScript.
#pragma once
#include <memory>

#include "platform/audio/lazy_clips.h"
#include "platform/render/texture.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// A five-pointed gold star with a soft edge and a faint glow, on a transparent square.
platform::TexturePtr makeStarTexture(int size = 128);

// Builds the star, tagged "Star"; its animation component starts disabled.
platform::GameObject* buildStar(platform::Scene& scene, platform::LazyClip collectSound);
