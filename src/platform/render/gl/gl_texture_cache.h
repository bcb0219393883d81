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
// drawn at half its size needs no more texels than that), then shrunk by `shrink` quarter
// octaves (2^(-shrink/4)) to within a fifth of the size it is drawn at; or, `mipmapped`, every
// smaller level after the halvings, for a texture drawn at several sizes or on a mesh.
struct TextureUploadPlan {
  int level = 0;
  int shrink = 0;
  bool mipmapped = true;
  bool operator==(const TextureUploadPlan&) const = default;
};

// A 2D picture's GL texture and the part of it the picture fills: a side of a power of two
// texels is padded with a copy of its last row or column, so that every 2D picture samples alike
// (a software rasteriser compiles the picture program again for each kind of sampling it meets).
struct GlPicture {
  GLuint id = 0;
  float uScale = 1, vScale = 1;  // multiply the picture's texture coordinates by these
};

class GlTextureCache {
 public:
  ~GlTextureCache() { release(); }

  // `texelsPerPixel`: how many of the texture's texels one screen pixel spans where it is drawn;
  // 0 when that is not known (a texture on a mesh in the world), which keeps every texel and
  // every smaller level.
  static TextureUploadPlan planFor(int width, int height, float texelsPerPixel);

  // The GL texture for `texture` (0 for none), with every texel and smaller level.
  GLuint get(const std::shared_ptr<Texture>& texture) { return picture(texture, 0).id; }
  // The same for a 2D picture drawn at `texelsPerPixel`. Uploads now if the pixels changed or it
  // is drawn at another size than before: a picture drawn at two sizes gets smaller levels.
  GlPicture picture(const std::shared_ptr<Texture>& texture, float texelsPerPixel);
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
    GlPicture shown;
  };
  // Uploads `pixels` (w x h RGBA) as the plan says into the bound texture; `scratch` may be the
  // buffer `pixels` points into. Returns the part of the texture the picture fills.
  static GlPicture upload(const uint8_t* pixels, int w, int h, const TextureUploadPlan& plan,
                          std::vector<uint8_t>& scratch);
  std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace platform
