// GL copies of the CPU textures that sprites, images and materials use: uploaded on first use and
// again whenever a texture's version changes; dropped once the texture itself is gone.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/texture.h"

namespace platform {

class GlTextureCache {
 public:
  ~GlTextureCache() { release(); }
  // The GL texture for `texture` (0 for none). Uploads now if the pixels changed.
  GLuint get(const std::shared_ptr<Texture>& texture);
  // Forgets textures whose owners released them; call once per frame.
  void collect();
  void release();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
  };
  std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace platform
