// UI text: a signed-distance glyph atlas baked with stb_truetype from the embedded font (so one
// atlas stays sharp at every size and outlines cost nothing), and line layout with wrapping.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <stb/stb_truetype.h>

#include "platform/core/math.h"
#include "platform/ui/text.h"

namespace platform {

class GlQuadBatch;

class GlText {
 public:
  struct Style {
    float pixelSize = 32;          // the em size in pixels
    TextAlign align = TextAlign::Center;
    Rgba color = Rgba::white();
    bool outline = true;
    Rgba outlineColor{0.05f, 0.05f, 0.1f, 0.75f};
    bool wrap = true;              // break lines at spaces to fit the box width
  };

  // Parses the embedded font and bakes the printable ASCII glyphs; needs a current GL context.
  bool init(std::string* error);
  void release();

  // Lays `text` out centred vertically in `box` (pixels, origin bottom-left) and adds its quads:
  // every outline first, then every fill, so an outline never covers a neighbouring letter.
  void draw(GlQuadBatch& batch, const std::string& text, Rect box, const Style& style);
  // Width in pixels of the widest line of `text` at `pixelSize`, without wrapping.
  float measure(const std::string& text, float pixelSize);
  float lineHeight(float pixelSize) const { return lineHeight_ * pixelSize / kBakeEm; }

  GLuint texture() const { return texture_; }

 private:
  struct Glyph {
    bool baked = false;
    int glyphIndex = 0;
    float advance = 0;             // bake pixels
    int x = 0, y = 0, w = 0, h = 0;  // atlas rectangle
    float xoff = 0, yoff = 0;      // from the pen position to the bitmap's top-left, y down
  };
  struct Line {
    size_t begin = 0, end = 0;     // into codepoints_
    float width = 0;               // bake pixels
  };

  static constexpr float kBakeEm = 56;
  static constexpr int kPadding = 8;
  static constexpr int kAtlasSize = 1024;

  const Glyph& glyph(uint32_t codepoint);
  bool bake(uint32_t codepoint, Glyph& g);
  float kern(uint32_t a, uint32_t b) const;
  void layout(const std::string& text, float maxWidthBake);

  stbtt_fontinfo font_{};
  float scale_ = 1;
  float ascent_ = 0, lineHeight_ = 0;
  GLuint texture_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  Glyph missing_;
  std::vector<uint32_t> codepoints_;
  std::vector<Line> lines_;
};

}  // namespace platform
