/*
 * Forwards the start of the scene and the requests of controls to the rate prompt held by the
 * platform services, and logs when the prompt closes.
 */
#include "screens/RatePopUp.h"

#include "platform/core/log.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"

namespace {
// Gives null when the scene has no services or they hold no prompt; each caller tests for that and
// then does nothing.
platform::RatePrompt* prompt(const platform::Scene& scene) {
  platform::Services* s = scene.services();
  return s ? s->rate.get() : nullptr;
}
}  // namespace

void RatePopUp::Start() {
  if (auto* p = prompt(scene())) {
    // The prompt may close after a reload destroyed this behaviour.
    p->showIfAllowed([self = platform::Ref<RatePopUp>(this)] {
      if (RatePopUp* alive = self) alive->PopupClosedMethod();
    });
  }
}

void RatePopUp::IncreaseCustomEvents() {
  if (auto* p = prompt(scene())) p->countCustomEvent();
}

void RatePopUp::ForceShowPopup() {
  if (auto* p = prompt(scene())) p->showNow();
}

void RatePopUp::PopupClosedMethod() { scene().log().line("Popup Closed -> Resume Game"); }
