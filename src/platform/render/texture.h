// CPU-side pictures: RGBA8 pixels that procedural content paints and the renderer uploads.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct Texture {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, row 0 at the top
  uint64_t version = 1;       // bump after changing pixels so the renderer re-uploads

  Texture(std::string n, int w, int h) : name(std::move(n)), width(w), height(h), rgba(size_t(w) * h * 4, 0) {}
  void set(int x, int y, Rgba c);
  Rgba get(int x, int y) const;
};

// A sprite is a texture region in normalised coordinates, with a size in world/UI units per pixel.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect uv{0, 0, 1, 1};
  float pixelsPerUnit = 100;
};

using TexturePtr = std::shared_ptr<Texture>;
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace platform
