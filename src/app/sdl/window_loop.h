// Plays a scene in a window: input, frame, sound, drawing and presenting at the scene's target
// frame rate, until the window closes or a frame budget runs out.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input_state.h"

namespace platform {
class Scene;
struct Services;
}  // namespace platform

struct WindowOptions {
  int width = 540, height = 960;
  bool fullscreen = false;
  bool offscreen = false;  // no display: frames of exactly 1/30 s, as fast as they can be drawn
  int frames = -1;         // stop after this many frames; -1 runs until the window closes
  // Frame F (counted from 1; 0 means the first) is written to PATH as a PNG once it is drawn.
  std::vector<std::pair<int, std::string>> captures;
};

// Opens the window, the renderer and the sound device and runs the loop. `extraInput` may add to
// each frame's input after the real events (autoplay); `services` may be null. Presses that land
// on the ad overlay, the banner or the rate prompt go to those and not to the game.
// Returns 0, or 1 when no window or renderer could be made (the reason is logged).
int runWindowLoop(const WindowOptions& options, platform::Scene& scene, platform::Services* services,
                  std::function<void(platform::InputState&)> extraInput);
