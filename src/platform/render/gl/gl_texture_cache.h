// GL copies of the CPU textures that sprites, images and materials use: uploaded on first use and
// again whenever a texture's version changes; dropped once the texture itself is gone.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.h"

namespace platform {

// What to upload of a texture drawn at a given scale: the picture halved `level` times (a texture
// drawn at half its size needs no more texels than that), and whether smaller levels must follow
// it because what is drawn is smaller still.
struct TextureUploadPlan {
  int level = 0;
  bool mipmapped = true;
  bool operator==(const TextureUploadPlan&) const = default;
};

class GlTextureCache {
 public:
  ~GlTextureCache() { release(); }

  // `texelsPerPixel`: how many of the texture's texels one screen pixel spans where it is drawn;
  // 0 when that is not known (a texture on a mesh in the world), which keeps every texel and
  // every smaller level.
  static TextureUploadPlan planFor(int width, int height, float texelsPerPixel);

  // The GL texture for `texture` (0 for none). Uploads now if the pixels changed, or if it is
  // drawn larger than (or, without smaller levels, smaller than) what was uploaded before.
  GLuint get(const std::shared_ptr<Texture>& texture, float texelsPerPixel = 0);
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
    TextureUploadPlan plan;
  };
  // Uploads `pixels` (w x h RGBA) as the plan says into the bound texture; `scratch` may be the
  // buffer `pixels` points into.
  static void upload(const uint8_t* pixels, int w, int h, const TextureUploadPlan& plan, std::vector<uint8_t>& scratch);
  std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace platform
