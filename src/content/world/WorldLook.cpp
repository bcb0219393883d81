#include "content/world/WorldLook.h"

#include <algorithm>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "world/background_update.h"

using platform::Rgba;
using platform::SurfaceLook;

namespace {

// The renderer's own material: an instance once the theme has recoloured it, else the shared one.
platform::MeshRenderer* rendererOf(platform::GameObject* go) {
  return go ? go->GetComponent<platform::MeshRenderer>() : nullptr;
}

platform::Material* drawnMaterial(platform::GameObject* go) {
  auto* mr = rendererOf(go);
  return mr ? mr->sharedMaterial.get() : nullptr;
}

// Dark bands and edges, and a hot rim where a round one turns away: the marks of danger, over
// whatever colour the hazards are given.
SurfaceLook hazardLook() {
  SurfaceLook k;
  k.stripes = 0.5f;
  k.stripeWidth = 0.42f;
  k.outline = 0.9f;
  k.outlineColor = {0.06f, 0.04f, 0.06f, 1};
  k.outlineWidth = 0.07f;
  k.rim = 0.9f;
  k.rimColor = {1.0f, 0.3f, 0.12f, 1};
  return k;
}

}  // namespace

const std::array<WorldLook::Treatment, 8>& WorldLook::treatments() {
  static const std::array<Treatment, 8> t = {{
      // A pale stone shaft: cooled and deepened to steel blue, so the orange jelly and the
      // white cogs no longer wash out.
      {{0.58f, 0.68f, 0.84f, 1}, {0.12f, 0.16f, 0.32f, 0.55f}, {0.72f, 0.8f, 0.92f, 1}, 0.6f},
      // Warm coral: a sunset, bright in the middle, deep red at the edges.
      {{1.0f, 0.86f, 0.72f, 1}, {0.55f, 0.08f, 0.12f, 0.5f}, {1, 1, 1, 1}, 0.9f},
      // Night blue: left dark, a teal glow at the edges.
      {{0.95f, 1.0f, 1.05f, 1}, {0.02f, 0.2f, 0.22f, 0.45f}, {0.85f, 0.9f, 1, 1}, 0.6f},
      // A teal shaft deepened to jade, so the pale cyan jelly stands out.
      {{0.5f, 0.62f, 0.56f, 1}, {0.02f, 0.12f, 0.08f, 0.5f}, {0.7f, 0.8f, 0.75f, 1}, 0.6f},
      // Pale aqua: a little deeper, with a blue edge.
      {{0.7f, 0.86f, 0.92f, 1}, {0.05f, 0.25f, 0.5f, 0.45f}, {0.85f, 0.95f, 1, 1}, 0.6f},
      // The coral wall of the second world, turned to dusk: dim plum with violet edges.
      {{0.5f, 0.4f, 0.58f, 1}, {0.14f, 0.04f, 0.22f, 0.6f}, {0.6f, 0.5f, 0.65f, 1}, 0.9f},
      // Olive: warmed, with a brown edge.
      {{1.05f, 0.95f, 0.8f, 1}, {0.18f, 0.1f, 0.02f, 0.5f}, {1, 0.95f, 0.85f, 1}, 0.6f},
      // Deep blue turned to indigo, magenta at the edges.
      {{0.95f, 0.8f, 1.15f, 1}, {0.3f, 0.04f, 0.3f, 0.45f}, {1, 1, 1, 1}, 0.6f},
  }};
  return t;
}

void WorldLook::Start() {
  if (hazards) hazards->look = hazardLook();
}

// Each entry remembers the material it last wrote: while the theme and the glow stay, only a
// material that is new to its object (a renderer that took an instance of its own) is written.
void WorldLook::setLook(const std::vector<platform::Ref<platform::GameObject>>& objects, const SurfaceLook& look,
                        size_t& entry, bool refind) {
  for (const platform::Ref<platform::GameObject>& go : objects) {
    if (entry == written_.size()) {
      written_.push_back(nullptr);
      renderers_.push_back(nullptr);
    }
    if (refind) renderers_[entry] = rendererOf(go);
    platform::MeshRenderer* mr = renderers_[entry];
    platform::Material* m = mr ? mr->sharedMaterial.get() : nullptr;
    if (m && (!unchanged_ || written_[entry] != m)) m->look = look;
    written_[entry++] = m;
  }
}

void WorldLook::Update() {
  const size_t theme = static_cast<size_t>(std::clamp(bu->Sprite_number, 0, 7));
  const Treatment& t = treatments()[theme];
  const Rgba glow = bu->cubeColor;
  unchanged_ = theme == writtenTheme_ && glow.r == writtenGlow_.r && glow.g == writtenGlow_.g &&
               glow.b == writtenGlow_.b && glow.a == writtenGlow_.a;
  writtenTheme_ = theme;
  writtenGlow_ = glow;
  size_t entry = 0;
  const size_t count = backdrops.size() + walls.size() + decorations.size();
  const bool refind = renderersShape_ != scene().shapeVersion() || renderersCount_ != count;
  renderersShape_ = scene().shapeVersion();
  renderersCount_ = count;

  // The shaft is large and plain: its light is worked out at its meshes' corners.
  SurfaceLook backdrop;
  backdrop.lightAtCorners = true;
  backdrop.shade = t.backdropShade;
  backdrop.vignette = t.edgeTint.a;
  backdrop.vignetteColor = t.edgeTint;
  setLook(backdrops, backdrop, entry, refind);

  SurfaceLook wall;
  wall.lightAtCorners = true;
  wall.shade = t.wallShade;
  wall.vignette = t.edgeTint.a * 0.6f;
  wall.vignetteColor = t.edgeTint;
  setLook(walls, wall, entry, refind);

  // Decorations take the backdrop's treatment and most of the way into its haze, a little
  // darker than it: shapes in the distance, not blades in the lane.
  SurfaceLook decoration = backdrop;
  decoration.haze = 0.62f;
  decoration.shade = {t.backdropShade.r * 0.86f, t.backdropShade.g * 0.86f, t.backdropShade.b * 0.86f, 1};
  setLook(decorations, decoration, entry, refind);

  // The target's outline is a deep shade of its own glow, so it reads on pale walls and dark.
  platform::Material* jelly = drawnMaterial(target);
  if (jelly && (!unchanged_ || jelly != writtenJelly_)) {
    const float peak = std::max(glow.r, std::max(glow.g, std::max(glow.b, 1e-3f)));
    jelly->look.glowTint = t.glowTint;
    jelly->look.outline = 0.8f;
    jelly->look.outlineWidth = 0.1f;
    jelly->look.outlineColor = {glow.r / peak * 0.3f, glow.g / peak * 0.3f, glow.b / peak * 0.3f, 1};
  }
  writtenJelly_ = jelly;
}
