#include "platform/render/gl/gl_texture_cache.h"

namespace platform {

GLuint GlTextureCache::get(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return 0;
  auto found = entries_.find(texture.get());
  if (found != entries_.end()) {
    const Entry& e = found->second;
    if (e.id && e.version == texture->version && e.width == texture->width && e.height == texture->height &&
        e.source.lock() == texture)
      return e.id;
  }
  // Packed pictures are unpacked only for the upload: no CPU copy outlives it.
  std::vector<uint8_t> scratch;
  const uint8_t* pixels = texture->pixels(scratch);
  if (!pixels) return 0;
  // A new texture at a freed one's address is a different texture: it reuses the GL name only.
  Entry& e = entries_[texture.get()];
  if (!e.id) glGenTextures(1, &e.id);
  e.source = texture;
  e.version = texture->version;
  e.width = texture->width;
  e.height = texture->height;
  // Uploading must not change what is bound: a batch may still hold quads for that texture.
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Row 0 of a Texture is its top row and lands at t = 0: texture coordinates run top-down.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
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
