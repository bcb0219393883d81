// How the game's soft bodies are shown: the jelly target and its burst, and the ball.
#pragma once
#include "platform/render/material.h"

// The jelly: a see-through gel, thicker in the middle, lit from within at its upper edge.
platform::SurfaceLook jellyLook();
// The ball: the same gel, denser, so it reads as a solid sweet in front of or inside the jelly.
platform::SurfaceLook ballLook();
