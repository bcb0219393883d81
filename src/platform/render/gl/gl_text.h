// UI text: a signed-distance glyph atlas (so one atlas stays sharp at every size and outlines cost
// nothing), baked when the game is built, and line layout with wrapping.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font_atlas.h"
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

  // Uploads the baked atlas; needs a current GL context. Code points the atlas lacks draw as '?'.
  bool init(std::string* error, const FontAtlas& atlas = kUiFontAtlas);
  void release();

  // Lays `text` out centred vertically in `box` (pixels, origin bottom-left) and adds its quads:
  // every outline first, then every fill, so an outline never covers a neighbouring letter.
  void draw(GlQuadBatch& batch, const std::string& text, Rect box, const Style& style);
  // Width in pixels of the widest line of `text` at `pixelSize`, without wrapping.
  float measure(const std::string& text, float pixelSize);
  float lineHeight(float pixelSize) const { return atlas_->lineHeight * pixelSize / atlas_->emPixels; }

  GLuint texture() const { return texture_; }

 private:
  using Glyph = FontAtlasGlyph;
  struct Line {
    size_t begin = 0, end = 0;     // into codepoints_
    float width = 0;               // bake pixels
  };

  const Glyph& glyph(uint32_t codepoint) const;
  float kern(uint32_t a, uint32_t b) const;
  void layout(const std::string& text, float maxWidthBake);

  const FontAtlas* atlas_ = &kUiFontAtlas;
  GLuint texture_ = 0;
  Glyph missing_{};
  std::vector<uint32_t> codepoints_;
  std::vector<Line> lines_;
};

}  // namespace platform
