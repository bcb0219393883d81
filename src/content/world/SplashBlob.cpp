#include "content/world/SplashBlob.h"

#include <algorithm>

#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

void SplashBlob::Update() {
  age_ += scene().time().deltaTime;
  auto* sprite = gameObject()->GetComponent<platform::SpriteRenderer>();
  auto* particles = gameObject()->GetComponent<platform::ParticleSystem>();
  if (!sprite || !particles) return;

  // Theme jelly colours are emission colours and may exceed 1; keep the hue, cap the brightness.
  platform::Rgba c = particles->startColor;
  float peak = std::max({c.r, c.g, c.b, 1.0f});
  c = {c.r / peak, c.g / peak, c.b / peak, 1};

  float pop = std::clamp(age_ / popTime, 0.0f, 1.0f);
  float fade = std::clamp((age_ - fadeStart) / std::max(lifetime - fadeStart, 1e-3f), 0.0f, 1.0f);
  float grow = 0.55f + 0.45f * (1 - (1 - pop) * (1 - pop));  // overshoot-free ease out
  float spread = 1 + 0.12f * std::min(age_ / lifetime, 1.0f);
  float shrink = 1 - 0.5f * fade;  // it dries up as it goes
  sprite->size = size * (grow * spread * shrink);
  c.a = opacity * (1 - fade);
  sprite->color = c;
}
