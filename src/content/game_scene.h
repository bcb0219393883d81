// The game's one scene: every object, template and reference, built anew on each load.
#pragma once
#include "content/audio/procedural_audio.h"

namespace platform {
class Scene;
}

// Sounds and music are made once per process and shared by every load of the scene.
struct GameAssets {
  GameAudio audio;
};

void buildGameScene(platform::Scene& scene, const GameAssets& assets);
