/*
 * Polls for a failed save every frame, shows the label, and hides it after showSeconds; a new
 * notice meanwhile restarts that time.
 */
#include "screens/SaveNotice.h"

#include "levelflow/GlobalVariables.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

void SaveNotice::Update() {
  if (!Label) return;
  const double now = scene().time().time;
  if (GlobalVariables::TakeSaveFailureNotice()) {
    Label->SetActive(true);
    shownAt_ = now;
  }
  // A negative shownAt_ means that no notice is being timed.
  if (shownAt_ >= 0 && now - shownAt_ >= showSeconds) {
    Label->SetActive(false);
    shownAt_ = -1;
  }
}
