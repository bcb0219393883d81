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
  bool escapeDown = false;   // Escape was pressed this frame (pause and resume)
  bool fullscreenKeyDown = false;  // F11 or Alt+Enter was pressed this frame
  bool otherKeyDown = false; // any other key was pressed this frame (resumes a paused game)
  bool focusLost = false;    // the window lost the keyboard focus or was minimised this frame
  bool quit = false;         // the window asked to close
  Vec2 pointer{};            // screen pixels, origin bottom-left, latest mouse or touch position

  // Clears the per-frame edges; the held state and the pointer carry over.
  void beginFrame() {
    primaryDown = primaryUp = spaceDown = debugKeyDown = false;
    escapeDown = fullscreenKeyDown = otherKeyDown = focusLost = false;
  }
};

}  // namespace platform
