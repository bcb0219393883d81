// Materials: a shader kind, named colour properties ("_Color", "_EmissionColor") and how the
// surface is shown (SurfaceLook).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace platform {

enum class ShaderKind { Lit, Unlit, Sprite, Particle };

// How a lit surface is shown beyond its colours: drawing only, nothing in play reads it. The
// defaults draw a plain lit solid; a game gives its own bodies their character with these.
struct SurfaceLook {
  // Above 0 the body is seen through itself: its far side is drawn before whatever lies inside
  // it and its near side after, and this much of what is behind shows through the near side.
  float translucency = 0;
  // Seen-through bodies only, each 0 for none:
  float thickness = 0;   // how much denser the middle of a face looks than its edges
  float innerLight = 0;  // light from within, as a share of the colour
  float glowTint = 0;    // how far a pale body takes the hue of its emission
  float sheen = 0;       // light pooling under the upper edge of each side
  float highlight = 0;   // a soft highlight from above the viewer's shoulder
  // Fresnel light at the silhouette: the sky's colour mixed towards rimColor by rimColor.a.
  float rim = 0;
  Rgba rimColor{1, 1, 1, 0.6f};
  // A line of outlineColor along the silhouette of a smooth body (outlineWidth a share of its
  // radius), or along the edges of a flat-faced box of unit mesh size (outlineWidth in world
  // units), at this strength.
  float outline = 0;
  Rgba outlineColor{0, 0, 0, 1};
  float outlineWidth = 0.1f;
  // Diagonal bands this much darker than the surface, stripeWidth wide, fixed to the body.
  float stripes = 0;
  float stripeWidth = 0.35f;
  // Extra fog, as a share of the way to the fog colour (pushes decorations back).
  float haze = 0;
  // Multiplies the finished colour, fog and all: a darker or tinted treatment that leaves the
  // colour as set.
  Rgba shade{1, 1, 1, 1};
  // Turns the colour towards vignetteColor near the edges of the picture, by this much at its
  // corners (backdrops).
  float vignette = 0;
  Rgba vignetteColor{0, 0, 0, 1};
  // The light, fog, shade and edge tint worked out at the mesh's corners and blended across
  // each triangle rather than at every pixel: for large plain surfaces whose light changes
  // slowly, built with corners close enough together (a texture or marks keep it per pixel).
  bool lightAtCorners = false;
};

class Material {
 public:
  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  TexturePtr texture;
  bool transparent = false;
  float glossiness = 0.5f;
  SurfaceLook look;

  Material(std::string n = "material", ShaderKind k = ShaderKind::Lit) : name(std::move(n)), shader(k) {}

  // A lit body seen through itself (look.translucency above 0).
  bool seeThrough() const { return shader == ShaderKind::Lit && look.translucency > 0; }

  void SetColor(const std::string& property, Rgba c) { colors_[property] = c; }
  Rgba GetColor(const std::string& property) const;
  bool HasColor(const std::string& property) const { return colors_.count(property) > 0; }
  // "_Color", the base colour.
  Rgba color() const { return GetColor("_Color"); }
  void setColor(Rgba c) { SetColor("_Color", c); }

 private:
  std::map<std::string, Rgba> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform
