#include "world/RotateAroundZ.h"

#include "platform/scene/game_object.h"

// Per frame, not per second: the game's speeds assume its 30 frames per second.
void RotateAroundZ::Update() { transform().Rotate(0, 0, -1); }
