#include "platform/input/pause_control.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

namespace {

void showCard(Scene& scene, bool on) {
  if (GameObject* card = scene.FindByName(PauseControl::kCardName)) card->SetActive(on);
}

void swallow(InputState& in) {
  in.primaryDown = in.spaceDown = in.otherKeyDown = in.escapeDown = false;
}

}  // namespace

void PauseControl::pause(Scene& scene) {
  paused_ = true;
  showCard(scene, true);
}

void PauseControl::resume(Scene& scene) {
  paused_ = false;
  showCard(scene, false);
}

bool PauseControl::admit(Scene& scene, InputState& in) {
  if (!paused_) {
    if (in.focusLost || in.escapeDown) {
      pause(scene);
      // A press in the same frame as a focus loss came after it (the input drops those before):
      // the player is back already, and that press is the one that resumes.
      if (in.escapeDown || !(in.primaryDown || in.spaceDown || in.otherKeyDown)) return false;
      swallow(in);
      resume(scene);
    }
    return true;
  }
  if (in.escapeDown || in.primaryDown || in.spaceDown || in.otherKeyDown) {
    swallow(in);
    resume(scene);
    return true;
  }
  return false;
}

}  // namespace platform
