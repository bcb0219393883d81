// Keeps the world moving and gives each world of levels its look: scrolls the three-segment
// environment shaft upward each physics step, and applies the level's speed and colour theme.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class Game_Controller;
class BackgroundMusicControl;

class background_update : public platform::Cloneable<background_update, platform::Behaviour> {
 public:
  using ThemeColors = std::array<platform::Rgba, 8>;  // one entry per theme, 0 to 7

  platform::Ref<platform::GameObject> obstacle_jelly;
  platform::Ref<Game_Controller> gc;
  float up_speed_value = 0.01f;
  platform::Vec3 up_speed{0, 0.01f, 0};
  int32_t Sprite_number = 0;
  std::vector<platform::Ref<platform::GameObject>> Walls;
  std::vector<platform::Ref<platform::GameObject>> BackgroundWalls;
  platform::Ref<platform::GameObject> JellyEffectParticle;
  ThemeColors WallAlbeidos;
  ThemeColors WallEmissions;
  ThemeColors BackWallColors;
  ThemeColors FogColors;
  ThemeColors JellyEmission;
  ThemeColors JellyAlbeido;
  ThemeColors AmbientColors;
  platform::Rgba cubeColor{};
  platform::Ref<platform::Transform> EnvironmentHolder;
  int32_t environmentYpos = 0;
  int32_t envNo = 0;
  int32_t changeNo = 1;
  platform::Ref<BackgroundMusicControl> bgm;

  background_update();

  void Start() override;
  void FixedUpdate() override;

  // Applies the current level's scroll speed and colour theme; also picks the world's track
  // at the first level of each world.
  void update_background();

 private:
  void SetEnvironment(int sprite_number);
  void background_rollup_always();
};
