/*
 * Looks up named colours; an unset emission reads as black, any other unset property as white.
 */
#include "platform/render/material.h"

namespace platform {

Rgba Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  if (it != colors_.end()) return it->second;
  return property == "_EmissionColor" ? Rgba{0, 0, 0, 1} : Rgba{1, 1, 1, 1};
}

}  // namespace platform
