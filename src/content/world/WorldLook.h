// How each world of levels is shown around the colours its theme sets: the backdrop gets a
// shade and a second tint towards the picture's edges, so that worlds sharing a wall colour
// still look apart; the turning cogs sink into the haze as background; hazards carry dark edges
// and bands so they read as dangerous; the ball and the target are outlined so that they read
// on any backdrop. Drawing only: it reads the theme the level flow chose and changes none of
// its colours.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class GameObject;
class MeshRenderer;
}  // namespace platform

class background_update;

class WorldLook : public platform::Cloneable<WorldLook, platform::Behaviour> {
 public:
  struct Treatment {
    platform::Rgba backdropShade;  // the back wall and its ledges
    platform::Rgba edgeTint;       // a: how far the backdrop turns to it at the corners
    platform::Rgba wallShade;      // the side walls
    float glowTint;                // how far the jelly takes its glow's hue
  };
  // One per theme, 0 to 7.
  static const std::array<Treatment, 8>& treatments();

  platform::Ref<background_update> bu;
  std::vector<platform::Ref<platform::GameObject>> backdrops, walls, decorations;
  platform::MaterialPtr hazards;
  platform::Ref<platform::GameObject> target;

  void Start() override;
  void Update() override;

 private:
  void setLook(const std::vector<platform::Ref<platform::GameObject>>& objects, const platform::SurfaceLook& look,
               size_t& entry, bool refind);
  // What the last frame wrote: the theme and glow it wrote for, and each object's material.
  size_t writtenTheme_ = ~size_t{0};
  platform::Rgba writtenGlow_{};
  std::vector<platform::Material*> written_;
  // Each entry's renderer: which object a Ref names and which renderer it has change only with
  // the scene's shape, so they are looked up again only when it moves (its material is read
  // every frame: a renderer may take an instance of its own at any time).
  std::vector<platform::MeshRenderer*> renderers_;
  uint64_t renderersShape_ = ~uint64_t{0};
  size_t renderersCount_ = 0;
  platform::Material* writtenJelly_ = nullptr;
  bool unchanged_ = false;
};
