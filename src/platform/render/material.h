// Materials: a shader kind and named colour properties ("_Color", "_EmissionColor").
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace platform {

// Translucent: a lit body seen through itself (its far faces, then its near ones), thicker in
// the middle of a face and lit from within at its upper edge: soft, gel-like bodies.
enum class ShaderKind { Lit, Translucent, Unlit, Sprite, Particle };

class Material {
 public:
  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  TexturePtr texture;
  bool transparent = false;
  float glossiness = 0.5f;

  Material(std::string n = "material", ShaderKind k = ShaderKind::Lit) : name(std::move(n)), shader(k) {}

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
