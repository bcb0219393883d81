// The world of the game's scene: camera, light, the scrolling environment shaft with its walls,
// the background music, the level-complete confetti, the splash templates and the burst templates.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/audio/lazy_clips.h"
#include "platform/core/math.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

class background_update;
class WorldLook;
class BackgroundMusicControl;
struct TargetObjects;

struct WorldObjects {
  platform::GameObject* environment = nullptr;   // tagged "Environment", carries background_update
  background_update* bu = nullptr;
  WorldLook* look = nullptr;                     // on the environment; how each world is shown
  platform::GameObject* cameraObject = nullptr;  // tagged "MainCamera", carries CameraShake
  platform::GameObject* confetti = nullptr;      // inactive; the level-complete particle system
  BackgroundMusicControl* bgm = nullptr;
  platform::GameObject* screenCollider = nullptr;  // tagged "Screen"
  std::vector<platform::GameObject*> walls;        // every side wall, tagged "Wall"
  platform::GameObject* light = nullptr;
  platform::GameObject* environmentHolder = nullptr;
  std::array<platform::GameObject*, 4> splashes{};        // wall splash templates Splash1..4
  std::array<platform::GameObject*, 4> screenSplashes{};  // screen splash templates ScreenSplash1..4
};

// Builds the world. `tracks` are the eight background tracks, one per world of levels.
// The scroller's target references and the game controller are left for the caller: see
// linkWorldToTarget, and set bu->gc.
WorldObjects buildWorld(platform::Scene& scene, const platform::LazyClips& tracks);

// Gives the scroller the target it recolours and the target's contact effect.
void linkWorldToTarget(const WorldObjects& world, const TargetObjects& target);

// The burst the ball spawns at the target's centre: children 0 and 1 are jelly pieces whose
// materials take "_Color" and "_EmissionColor"; its flying jelly leaves splashes on walls and screen.
platform::GameObject* buildJellyExplodeTemplate(platform::Scene& scene, const WorldObjects& world);

// The burst spawned where the ball dies, in the ball's colour and with `sound`; removes itself
// after 3 seconds.
platform::GameObject* buildPlayerExplodeTemplate(platform::Scene& scene, platform::Rgba ballColor,
                                                 platform::LazyClip sound);

// The music source's volume: the tracks are mastered to sit at about -16 LUFS through it.
inline constexpr float kMusicVolume = 1.0f;

// Half-width of the visible play plane for the scene's screen, world units.
float playHalfWidth(platform::Scene& scene);
