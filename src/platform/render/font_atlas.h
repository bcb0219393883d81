// A font's glyphs as one signed-distance atlas, baked when the game is built: the UI text needs
// no font file and does no rasterising at start. Distances are bytes: `onEdge` on the outline,
// falling by `onEdge / padding` per bake pixel outwards. Every length is in bake pixels.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

struct FontAtlasGlyph {
  uint32_t codepoint;
  float advance;
  int x, y, w, h;     // atlas rectangle; 0 x 0 for a blank glyph (space)
  float xoff, yoff;   // from the pen position to the bitmap's top-left, y down
};

struct FontAtlasKern {
  uint64_t pair;      // first codepoint << 32 | second
  float advance;
};

struct FontAtlas {
  float emPixels;
  float ascent, lineHeight;
  int onEdge, padding;
  int width, height;  // of the atlas picture
  const uint8_t* png; // one byte per pixel
  size_t pngSize;
  const FontAtlasGlyph* glyphs;  // by codepoint, ascending
  size_t glyphCount;
  const FontAtlasKern* kerns;    // by pair, ascending; pairs that kern only
  size_t kernCount;
};

// The UI font, written by the build.
extern const FontAtlas kUiFontAtlas;

}  // namespace platform
