#include "content/game_scene.h"

// Placeholder while the scene's parts are being written.
void buildGameScene(platform::Scene&, const GameAssets&) {}
