// Turns SDL events into the game's per-frame input: the left mouse button or a finger is the
// primary press, the space key, the latest pointer in drawable pixels (origin bottom-left),
// and the window's close request.
#pragma once
#include <SDL2/SDL.h>

#include "platform/core/math.h"
#include "platform/input/input_state.h"

namespace platform {

class SdlInput {
 public:
  // Window size in SDL's coordinates and the drawable size in pixels (they differ on high-DPI screens).
  void setGeometry(int windowW, int windowH, int pixelW, int pixelH);
  // Folds one event into `in`; false for events that are not input.
  bool handle(const SDL_Event& e, InputState& in);
  // Releases a press whose release the window will never see (focus lost mid-press).
  void cancelPress(InputState& in);

 private:
  Vec2 fromWindow(float x, float y) const;
  Vec2 fromTouch(float nx, float ny) const;
  void press(InputState& in);
  void release(InputState& in);

  int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
  bool mouseDown_ = false;
  int fingers_ = 0;
};

}  // namespace platform
