// Pausing a windowed game: losing the focus or minimising pauses it, Escape pauses and resumes,
// and while paused a tap or a key resumes it. A paused game runs no frames, so its game time,
// timers and sound all stand still; a card object of the scene (named kCardName)
// shows meanwhile.
#pragma once
#include "platform/input/input_state.h"

namespace platform {

class Scene;

class PauseControl {
 public:
  // The name of the card the scene shows while paused.
  static constexpr const char* kCardName = "PauseCard";

  // Takes this frame's window input. Returns whether the scene should run a frame; the press
  // or key that resumes a paused game is taken out of `in`, so it never reaches the game.
  bool admit(Scene& scene, InputState& in);
  bool paused() const { return paused_; }
  void pause(Scene& scene);
  void resume(Scene& scene);

 private:
  bool paused_ = false;
};

}  // namespace platform
