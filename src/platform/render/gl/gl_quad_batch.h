// Screen-space quads for the UI: rounded panels, soft shadows, sprites and glyphs, gathered
// into one vertex stream and drawn in as few calls as the texture changes allow.
#pragma once
#include <GLES3/gl3.h>

#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl/gl_shaders.h"

namespace platform {

class GlQuadBatch {
 public:
  bool init();
  void release();

  // Starts a UI pass over a w x h pixel target (origin bottom-left) with `shaders`' 2D programs;
  // sets blending.
  void begin(const GlShaders& shaders, int width, int height);
  void end() { flush(); }

  // Later sprite and glyph quads sample `texture`; a change draws what was gathered so far.
  // Panels and shadows sample nothing, so they batch with whatever texture is bound.
  void setTexture(GLuint texture);
  GLuint whiteTexture() const { return white_; }

  // Rectangles are in pixels, origin bottom-left; colours are straight (not premultiplied) alpha.
  void roundRect(Rect r, Rgba c, float radius);
  void shadow(Rect r, Rgba c, float radius, float blur);
  // `uv` is in texture coordinates with v = 0 at the texture's top row.
  void image(Rect r, Rect uv, Rgba c);
  void glyph(Rect r, Rect uv, Rgba c, float threshold);

  void flush();
  int drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    // soft: how far a panel's or shadow's edge fades, in pixels
    float x, y, u, v, r, g, b, a, lx, ly, hx, hy, radius, soft;
  };
  void quad(Rect r, Rect uv, Rgba c, float lx, float ly, int mode, bool localFromCentre);

  // Several busy frames' worth (the busiest draws under 500): the driver keeps a whole buffer
  // resident, and a second one while a full buffer is replaced, so a larger one costs memory.
  static constexpr int kMaxQuads = 2048;
  std::vector<Vertex> vertices_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  GLuint texture_ = 0;
  const GlShaders* shaders_ = nullptr;
  float proj_[16] = {};
  int mode_ = -1;     // of the quads gathered, and of the program in use
  float edge_ = -1;   // the text program's edge threshold, as last set this pass
  int written_ = 0;   // quads already in the vertex buffer this pass: each flush writes after them
  int drawCalls_ = 0;
};

}  // namespace platform
