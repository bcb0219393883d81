/*
 * Works once per enable, finding the flash by name and the shake rig as the tagged camera's
 * parent; a missing link skips only its own effect.
 */
#include "content/world/ImpactFeel.h"

#include "content/ui/ScreenFlash.h"
#include "content/world/ShakeFeel.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

void ImpactFeel::OnEnable() {
  // Enabling a template must not set off the effects.
  if (gameObject()->isTemplate()) return;
  if (platform::GameObject* f = scene().FindByName(ScreenFlash::kName))
    if (auto* flash = f->GetComponent<ScreenFlash>()) flash->flash(flashColour, flashSeconds);
  if (platform::GameObject* cam = scene().FindWithTag("MainCamera"))
    if (platform::GameObject* rig = cam->parent())
      if (auto* feel = rig->GetComponent<ShakeFeel>()) feel->knock(knockShare, knockSeconds);
}
