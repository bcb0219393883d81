#include "content/world/jelly_look.h"

platform::SurfaceLook jellyLook() {
  platform::SurfaceLook k;
  k.translucency = 0.45f;
  k.thickness = 0.34f;
  k.innerLight = 0.22f;
  k.glowTint = 0.6f;
  k.sheen = 0.2f;
  k.highlight = 0.9f;
  k.rim = 0.65f;
  k.rimColor = {1, 1, 1, 0.6f};
  return k;
}

platform::SurfaceLook ballLook() {
  platform::SurfaceLook k = jellyLook();
  k.translucency = 0.06f;
  // A dark line round it keeps it apart from a target or backdrop of a near colour.
  k.outline = 0.75f;
  k.outlineWidth = 0.12f;
  k.outlineColor = {0.3f, 0.02f, 0.12f, 1};
  return k;
}
