#include "screens/RateScript.h"

#include "platform/device/device.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"

void RateScript::OnRateButtonClick() {
  // The store page is an account setting; without the services there is nothing to open.
  if (platform::Services* s = scene().services()) scene().device().OpenURL(s->ids.storeUrl);
}
