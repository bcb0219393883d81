#include "platform/render/gl/gl_texture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// A scale this close to a whole halving counts as it: the art drawn at exactly half its size
// lands on 1.999 or 2.001 texels per pixel after layout arithmetic.
constexpr float kScaleSlack = 1.01f;

int halvingsToOnePixel(int width, int height) {
  int n = 0;
  for (int side = std::max(width, height); side > 1; side /= 2) ++n;
  return n;
}

}  // namespace

TextureUploadPlan GlTextureCache::planFor(int width, int height, float texelsPerPixel) {
  if (!(texelsPerPixel > 0) || width <= 0 || height <= 0) return {0, true};
  int level = 0;
  float left = texelsPerPixel * kScaleSlack;
  const int most = halvingsToOnePixel(width, height);
  while (left >= 2 && level < most) {
    left /= 2;
    ++level;
  }
  // Still minified after the halvings (between one and two texels a pixel): sampling blends the
  // level with the next, as it would have with the whole chain.
  return {level, left / kScaleSlack > kScaleSlack && level < most};
}

void GlTextureCache::upload(const uint8_t* pixels, int w, int h, const TextureUploadPlan& plan,
                            std::vector<uint8_t>& scratch) {
  std::vector<uint8_t> halved;
  for (int i = 0; i < plan.level; ++i) {
    halvePixels(pixels, w, h, halved);
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    scratch.swap(halved);
    pixels = scratch.data();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Row 0 of a Texture is its top row and lands at t = 0: texture coordinates run top-down.
  // Smaller levels are halved here rather than by the driver, which on a software rasteriser
  // compiles a blit program for it on the first frame.
  int level = 0;
  for (;;) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (!plan.mipmapped || (w == 1 && h == 1)) break;
    halvePixels(pixels, w, h, halved);
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    scratch.swap(halved);
    pixels = scratch.data();
    ++level;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, plan.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint GlTextureCache::get(const std::shared_ptr<Texture>& texture, float texelsPerPixel) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return 0;
  TextureUploadPlan plan = planFor(texture->width, texture->height, texelsPerPixel);
  auto found = entries_.find(texture.get());
  if (found != entries_.end()) {
    const Entry& e = found->second;
    if (e.id && e.version == texture->version && e.width == texture->width && e.height == texture->height &&
        e.source.lock() == texture) {
      // What is there serves if it has as many texels as this draw needs and, when this draw is
      // smaller, the levels to shrink it with. Otherwise it only ever grows: a texture drawn at
      // two sizes settles on what the larger needs.
      const bool enough = e.plan.level <= plan.level;
      const bool shrinks = e.plan.mipmapped || (e.plan.level == plan.level && !plan.mipmapped);
      if (enough && shrinks) return e.id;
      // Whichever draw is the smaller one then needs the levels below.
      plan = {std::min(e.plan.level, plan.level), e.plan.mipmapped || plan.mipmapped || e.plan.level != plan.level};
    }
  }
  // Packed pictures are unpacked only for the upload: no CPU copy outlives it.
  std::vector<uint8_t> scratch;
  const uint8_t* pixels = texture->pixels(scratch);
  if (!pixels) return 0;
  // A new texture at a freed one's address is a different texture: it reuses the GL name only.
  Entry& e = entries_[texture.get()];
  if (!e.id) glGenTextures(1, &e.id);
  // Uploading must not change what is bound: a batch may still hold quads for that texture.
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, e.id);
  upload(pixels, texture->width, texture->height, plan, scratch);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  e.source = texture;
  e.version = texture->version;
  e.width = texture->width;
  e.height = texture->height;
  e.plan = plan;
  return e.id;
}

void GlTextureCache::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlTextureCache::release() {
  for (auto& [key, e] : entries_)
    if (e.id) glDeleteTextures(1, &e.id);
  entries_.clear();
}

}  // namespace platform
