// The maintainer's overlay (F3): scene size, running sequences, the ball's state, the active
// hazard pattern and the progress, drawn over the game.
#pragma once
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class Text;
}
class Game_Controller;

class DebugOverlay : public platform::Cloneable<DebugOverlay, platform::Behaviour> {
 public:
  platform::Ref<platform::Text> label;
  platform::Ref<Game_Controller> gc;

  void Update() override;

 private:
  bool visible_ = false;
  float fps_ = 30;
};

// Builds the overlay on a canvas of its own, above every other, hidden until F3 is pressed.
DebugOverlay* buildDebugOverlay(platform::Scene& scene, Game_Controller* gc);
