/*
 * Turns UI rectangles into textured, coloured quads and draws them in batches. After `init`, a
 * pass runs from `begin` to a last `flush`; the panel, shadow, image and glyph calls all go
 * through `quad`, which appends four vertices to a CPU list. That list is drawn when the program,
 * texture or glyph threshold changes, or when it is full, so submission order is kept and
 * overlapping quads blend correctly. Since `flush` draws with whatever program and texture are
 * bound, each state change must flush before it takes effect.
 */
#include "platform/render/gl/gl_quad_batch.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/gl/gl_mat4.h"

namespace platform {

bool GlQuadBatch::init() {
  vertices_.reserve(4 * 512);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(Vertex)) * 4 * kMaxQuads, nullptr, GL_DYNAMIC_DRAW);
  std::vector<GLushort> idx;
  idx.reserve(6 * kMaxQuads);
  for (int q = 0; q < kMaxQuads; ++q) {
    // Corners run bottom-left, bottom-right, top-right, top-left, as `quad` writes them. The last
    // quad, 2047, starts at vertex 8188 and ends at 8191, well within 16-bit indices.
    const GLushort b = GLushort(q * 4);
    for (GLushort i : {GLushort(b), GLushort(b + 1), GLushort(b + 2), GLushort(b), GLushort(b + 2), GLushort(b + 3)})
      idx.push_back(i);
  }
  // Bound while the vertex array is, so the array remembers it and `flush` need not bind it again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLushort)), idx.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  auto attrib = [&](GLuint slot, int n, size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attrib(gl_attr::kPosition, 2, offsetof(Vertex, x));
  attrib(gl_attr::kUv, 2, offsetof(Vertex, u));
  attrib(gl_attr::kColor, 4, offsetof(Vertex, r));
  attrib(gl_attr::kLocal, 2, offsetof(Vertex, lx));
  attrib(gl_attr::kShape, 4, offsetof(Vertex, hx));
  glBindVertexArray(0);

  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and without them this texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return vao_ && vbo_ && ibo_ && white_;
}

void GlQuadBatch::release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (white_) glDeleteTextures(1, &white_);
  vao_ = vbo_ = ibo_ = white_ = 0;
}

void GlQuadBatch::begin(const GlShaders& shaders, int width, int height) {
  drawCalls_ = 0;
  written_ = 0;
  vertices_.clear();
  shaders_ = &shaders;
  const GlMat4 proj = GlMat4::ortho(float(width), float(height));
  std::copy(proj.m, proj.m + 16, proj_);
  // No mode or threshold in use equals -1, so the first quad selects its program and uploads this
  // pass's projection, and the first glyph sets its threshold.
  mode_ = -1;
  edge_ = -1;
  glActiveTexture(GL_TEXTURE0);
  texture_ = white_;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Source colour is added unscaled, so the programs must output premultiplied colour although
  // callers pass straight alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlQuadBatch::setTexture(GLuint texture) {
  if (texture == 0) texture = white_;
  if (texture == texture_) return;
  flush();
  texture_ = texture;
  glBindTexture(GL_TEXTURE_2D, texture_);
}

void GlQuadBatch::quad(Rect r, Rect uv, Rgba c, float lx, float ly, int mode, bool localFromCentre) {
  if (mode != mode_) {
    flush();
    mode_ = mode;
    const GlUiProgram& program = shaders_->ui(mode);
    glUseProgram(program.id);
    glUniformMatrix4fv(program.proj, 1, GL_FALSE, proj_);
    glUniform1i(program.tex, 0);
  }
  // Keeps a batch within what the vertex buffer holds, which `flush` relies on after it starts the
  // buffer afresh.
  if (vertices_.size() + 4 > size_t(4) * kMaxQuads) flush();
  const float hx = r.width * 0.5f, hy = r.height * 0.5f;
  const float xs[4] = {r.x, r.x + r.width, r.x + r.width, r.x};
  const float ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
  const float us[4] = {uv.x, uv.x + uv.width, uv.x + uv.width, uv.x};
  // Flipped against y because v = 0 is the top row: with a full uv rect the bottom corners get v =
  // 1 and the top ones 0.
  const float vs[4] = {uv.y + uv.height, uv.y + uv.height, uv.y, uv.y};
  const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    Vertex v{xs[i], ys[i], us[i], vs[i], c.r, c.g, c.b, c.a, lx, ly, lx, ly, 0, 0};
    if (localFromCentre) {
      v.lx = sx[i] * hx;
      v.ly = sy[i] * hy;
    }
    vertices_.push_back(v);
  }
}

void GlQuadBatch::roundRect(Rect r, Rgba c, float radius) {
  if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
  const float maxR = std::fmin(r.width, r.height) * 0.5f;
  quad(r, {0, 0, 1, 1}, c, 0, 0, ui_mode::kRoundRect, true);
  // `quad` flushes only before it appends, so the last four vertices are this panel's even when a
  // flush happened.
  for (size_t i = vertices_.size() - 4; i < vertices_.size(); ++i) {
    vertices_[i].hx = r.width * 0.5f;
    vertices_[i].hy = r.height * 0.5f;
    vertices_[i].radius = std::fmax(0.0f, std::fmin(radius, maxR));
    vertices_[i].soft = 0.5f;  // anti-aliased over a pixel
  }
}

void GlQuadBatch::shadow(Rect r, Rgba c, float radius, float blur) {
  if (c.a <= 0 || blur <= 0) return;
  // Grown by the blur on each side to leave room for the fade, while hx and hy keep the panel's
  // own half size. A 100 x 40 panel with blur 10 gets a 120 x 60 quad: local coordinates reach 60
  // and 30, hx and hy stay 50 and 20.
  const Rect outer{r.x - blur, r.y - blur, r.width + 2 * blur, r.height + 2 * blur};
  quad(outer, {0, 0, 1, 1}, c, 0, 0, ui_mode::kShadow, true);
  const float maxR = std::fmin(r.width, r.height) * 0.5f;
  for (size_t i = vertices_.size() - 4; i < vertices_.size(); ++i) {
    vertices_[i].hx = r.width * 0.5f;
    vertices_[i].hy = r.height * 0.5f;
    vertices_[i].radius = std::fmax(0.0f, std::fmin(radius, maxR));
    vertices_[i].soft = blur;
  }
}

void GlQuadBatch::image(Rect r, Rect uv, Rgba c) {
  if (c.a <= 0) return;
  quad(r, uv, c, 0, 0, ui_mode::kTexture, false);
}

void GlQuadBatch::glyph(Rect r, Rect uv, Rgba c, float threshold) {
  if (c.a <= 0) return;
  // The threshold is the text program's uniform: glyphs gathered at another one are drawn first.
  if (mode_ == ui_mode::kSdfText && threshold != edge_) flush();
  quad(r, uv, c, 0, 0, ui_mode::kSdfText, false);
  // Set after `quad`, which has made the text program current; the new glyph is still only
  // gathered, so it is drawn with this value.
  if (threshold != edge_) {
    glUniform1f(shaders_->ui(ui_mode::kSdfText).edge, threshold);
    edge_ = threshold;
  }
}

void GlQuadBatch::flush() {
  if (vertices_.empty()) return;
  const int quads = int(vertices_.size() / 4);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Each flush writes past the last one's quads rather than over them, so the driver need not
  // wait for the draw that still reads them; a full buffer starts afresh.
  if (written_ + quads > kMaxQuads) {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(Vertex)) * 4 * kMaxQuads, nullptr, GL_DYNAMIC_DRAW);
    written_ = 0;
  }
  glBufferSubData(GL_ARRAY_BUFFER, GLintptr(sizeof(Vertex)) * 4 * written_, GLsizeiptr(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());
  // The stored indices already count from the buffer's start, so skipping six per written quad
  // selects the right vertices: with 100 quads written, drawing starts at index 600, whose value
  // is vertex 400.
  glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT,
                 reinterpret_cast<const void*>(sizeof(GLushort) * 6 * size_t(written_)));
  glBindVertexArray(0);
  written_ += quads;
  ++drawCalls_;
  vertices_.clear();
}

}  // namespace platform
