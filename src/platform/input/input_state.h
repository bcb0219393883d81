// What the player did this frame: the primary press, the space key and the pointer position.
#pragma once
#include "platform/core/math.h"

namespace platform {

struct InputState {
  bool primaryDown = false;  // the primary button or a finger went down this frame
  bool primaryHeld = false;  // it is down now
  bool primaryUp = false;    // it was released this frame
  bool spaceDown = false;    // the space key was pressed this frame
  bool debugKeyDown = false; // the maintainer's overlay key (F3) was pressed this frame
  bool quit = false;         // the window asked to close
  Vec2 pointer{};            // screen pixels, origin bottom-left, latest mouse or touch position

  // Clears the per-frame edges; the held state and the pointer carry over.
  void beginFrame() { primaryDown = primaryUp = spaceDown = debugKeyDown = false; }
};

}  // namespace platform
