/*
 * Each enable copies cubeColor from the object tagged Environment; if that object, its component
 * or the particle system is missing, the start colour stays unchanged.
 */
#include "content/world/ThemeTint.h"

#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "world/background_update.h"

void ThemeTint::OnEnable() {
  platform::GameObject* env = scene().FindWithTag("Environment");
  auto* bu = env ? env->GetComponent<background_update>() : nullptr;
  auto* particles = gameObject()->GetComponent<platform::ParticleSystem>();
  if (bu && particles) particles->startColor = bu->cubeColor;
}
