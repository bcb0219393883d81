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

int shrunkSide(int side, int shrink) {
  return shrink > 0 ? std::max(1, int(std::lround(float(side) * std::exp2(-float(shrink) / 4)))) : side;
}

// A side of a power of two texels gets one more (three for one): the driver samples a texture
// whose sides are powers of two by other code than one whose sides are not.
int paddedSide(int side) { return (side & (side - 1)) != 0 ? side : side + (side == 1 ? 2 : 1); }

}  // namespace

TextureUploadPlan GlTextureCache::planFor(int width, int height, float texelsPerPixel) {
  if (!(texelsPerPixel > 0) || width <= 0 || height <= 0) return {0, 0, true};
  int level = 0;
  float left = texelsPerPixel * kScaleSlack;
  const int most = halvingsToOnePixel(width, height);
  while (left >= 2 && level < most) {
    left /= 2;
    ++level;
  }
  // Still minified after the halvings (between one and two texels a pixel): shrunk on by quarter
  // octaves, so that what is drawn is within 2^(1/4) of what was uploaded, near enough that
  // sampling between texels passes over none.
  const int shrink = level < most && left > 1 ? std::clamp(int(std::floor(4 * std::log2(left))), 0, 3) : 0;
  return {level, shrink, false};
}

GlPicture GlTextureCache::upload(const uint8_t* pixels, int w, int h, const TextureUploadPlan& plan,
                                 std::vector<uint8_t>& scratch) {
  std::vector<uint8_t> halved;
  for (int i = 0; i < plan.level; ++i) {
    halvePixels(pixels, w, h, halved);
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    scratch.swap(halved);
    pixels = scratch.data();
  }
  if (plan.shrink > 0) {
    const int sw = shrunkSide(w, plan.shrink), sh = shrunkSide(h, plan.shrink);
    shrinkPixels(pixels, w, h, sw, sh, halved);
    w = sw;
    h = sh;
    scratch.swap(halved);
    pixels = scratch.data();
  }
  GlPicture shown;
  const int pw = paddedSide(w), ph = paddedSide(h);
  if (!plan.mipmapped && (pw != w || ph != h)) {
    // The copied last row and column sample as the edge itself would, clamped.
    halved.resize(size_t(pw) * ph * 4);
    for (int y = 0; y < ph; ++y) {
      const uint8_t* from = pixels + size_t(std::min(y, h - 1)) * w * 4;
      uint8_t* to = &halved[size_t(y) * pw * 4];
      std::copy(from, from + size_t(w) * 4, to);
      for (int x = w; x < pw; ++x) std::copy(from + size_t(w - 1) * 4, from + size_t(w) * 4, to + size_t(x) * 4);
    }
    shown.uScale = float(w) / float(pw);
    shown.vScale = float(h) / float(ph);
    w = pw;
    h = ph;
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
  return shown;
}

GlPicture GlTextureCache::picture(const std::shared_ptr<Texture>& texture, float texelsPerPixel) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return {};
  TextureUploadPlan plan = planFor(texture->width, texture->height, texelsPerPixel);
  auto found = entries_.find(texture.get());
  if (found != entries_.end()) {
    const Entry& e = found->second;
    if (e.id && e.version == texture->version && e.width == texture->width && e.height == texture->height &&
        e.source.lock() == texture) {
      // What is there serves a draw at the size it was made for and, with smaller levels, any
      // draw that needs no more texels. A texture drawn at a second size gets the larger one's
      // level and the levels below it, which serve both and any size between.
      if (e.plan == plan || (e.plan.mipmapped && e.plan.level <= plan.level)) return e.shown;
      plan = {std::min(e.plan.level, plan.level), 0, true};
    }
  }
  // Packed pictures are unpacked only for the upload: no CPU copy outlives it.
  std::vector<uint8_t> scratch;
  const uint8_t* pixels = texture->pixels(scratch);
  if (!pixels) return {};
  // A new texture at a freed one's address is a different texture: it reuses the GL name only.
  Entry& e = entries_[texture.get()];
  if (!e.id) glGenTextures(1, &e.id);
  // Uploading must not change what is bound: a batch may still hold quads for that texture.
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, e.id);
  e.shown = upload(pixels, texture->width, texture->height, plan, scratch);
  e.shown.id = e.id;
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  e.source = texture;
  e.version = texture->version;
  e.width = texture->width;
  e.height = texture->height;
  e.plan = plan;
  return e.shown;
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
