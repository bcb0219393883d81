/*
 * Turns UTF-8 strings into textured quads, using glyph metrics and a distance-field image from a
 * prebuilt atlas. Both drawing and measuring go through the same layout step, which decodes the
 * text into code points and splits them into lines held in members, so each call overwrites the
 * previous result. Layout works in the atlas's own bake pixels; callers scale by pixel size over
 * em size. The atlas texture must be created before text is drawn.
 */
#include "platform/render/gl/gl_text.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/gl/gl_quad_batch.h"
#include "platform/render/texture.h"

namespace platform {

namespace {

constexpr float kOutlineEm = 0.09f;

// Decodes UTF-8; a broken sequence yields U+FFFD and moves on by one byte.
void decodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
  // The lead byte gives the length and its low bits start the value: E2 82 AC becomes 2, then
  // 0x82, then 0x20AC. A sequence cut off by the end of the string gives one U+FFFD per remaining
  // byte.
  out.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > n) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? size_t(len) : 1;
  }
}

}  // namespace

bool GlText::init(std::string* error, const FontAtlas& atlas) {
  // Only the pointer is kept, so the atlas must outlive this object.
  atlas_ = &atlas;
  std::vector<uint8_t> pixels;
  if (!unpackPng(atlas.png, atlas.pngSize, atlas.width, atlas.height, 1, pixels)) {
    if (error) *error = "the font atlas could not be read";
    return false;
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows are one byte per pixel and tightly packed; the default alignment of 4 would skew any
  // atlas whose width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  // Only level 0 is uploaded, and the default minifying filter expects mipmaps, which would leave
  // the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  missing_ = glyph('?');
  return texture_ != 0;
}

void GlText::release() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
}

const GlText::Glyph& GlText::glyph(uint32_t codepoint) const {
  const Glyph* end = atlas_->glyphs + atlas_->glyphCount;
  // The binary search relies on the atlas listing its glyphs in ascending code point order.
  const Glyph* g = std::lower_bound(atlas_->glyphs, end, codepoint,
                                    [](const Glyph& x, uint32_t c) { return x.codepoint < c; });
  return g != end && g->codepoint == codepoint ? *g : missing_;
}

float GlText::kern(uint32_t a, uint32_t b) const {
  // The left code point fills the high 32 bits, so 'A' then 'V' is 0x4100000056; the kern table
  // must be sorted by this key.
  const uint64_t pair = uint64_t(a) << 32 | b;
  const FontAtlasKern* end = atlas_->kerns + atlas_->kernCount;
  const FontAtlasKern* k = std::lower_bound(atlas_->kerns, end, pair,
                                            [](const FontAtlasKern& x, uint64_t p) { return x.pair < p; });
  return k != end && k->pair == pair ? k->advance : 0;
}

void GlText::layout(const std::string& text, float maxWidthBake) {
  decodeUtf8(text, codepoints_);
  lines_.clear();
  Line line;
  size_t lastSpace = SIZE_MAX;
  float widthAtSpace = 0;
  float pen = 0;
  for (size_t i = 0; i < codepoints_.size(); ++i) {
    const uint32_t c = codepoints_[i];
    if (c == '\n') {
      line.end = i;
      line.width = pen;
      lines_.push_back(line);
      line = Line{i + 1, i + 1, 0};
      pen = 0;
      lastSpace = SIZE_MAX;
      continue;
    }
    if (c == '\r') continue;
    const Glyph& g = glyph(c);
    float next = pen + g.advance + (i > line.begin ? kern(codepoints_[i - 1], c) : 0);
    // Breaks at the last space seen on this line. A word with no space before it runs past the
    // limit instead of being split, and a space itself never triggers a break.
    if (maxWidthBake > 0 && next > maxWidthBake && lastSpace != SIZE_MAX && c != ' ') {
      line.end = lastSpace;
      line.width = widthAtSpace;
      lines_.push_back(line);
      line = Line{lastSpace + 1, lastSpace + 1, 0};
      lastSpace = SIZE_MAX;
      // Re-measure the carried-over word on the new line.
      pen = 0;
      for (size_t k = line.begin; k < i; ++k) pen += glyph(codepoints_[k]).advance;
      next = pen + g.advance;
    }
    if (c == ' ') {
      lastSpace = i;
      widthAtSpace = pen;
    }
    pen = next;
  }
  // The last line is stored even when empty, so a trailing newline still adds to the height.
  line.end = codepoints_.size();
  line.width = pen;
  lines_.push_back(line);
  // Trailing spaces do not count towards alignment.
  for (Line& l : lines_)
    while (l.end > l.begin && codepoints_[l.end - 1] == ' ') {
      --l.end;
      l.width -= glyph(' ').advance;
    }
}

float GlText::measure(const std::string& text, float pixelSize) {
  layout(text, 0);
  float w = 0;
  for (const Line& l : lines_) w = std::max(w, l.width);
  return w * pixelSize / atlas_->emPixels;
}

void GlText::draw(GlQuadBatch& batch, const std::string& text, Rect box, const Style& style) {
  if (text.empty() || style.pixelSize <= 0 || style.color.a <= 0) return;
  const float k = style.pixelSize / atlas_->emPixels;
  // The box width is converted to bake pixels: 300 pixels at k = 0.5 allow 600. Zero turns
  // wrapping off.
  layout(text, style.wrap && box.width > 0 ? box.width / k : 0);
  batch.setTexture(texture_);
  const float totalH = lines_.size() * atlas_->lineHeight * k;
  // Y grows upwards, so the block's top lies half its height above the box's middle: y 100, height
  // 60 and 40 of text give 150.
  const float top = box.y + box.height * 0.5f + totalH * 0.5f;
  const float onEdge = float(atlas_->onEdge);
  const float fill = onEdge / 255.0f;
  // Distance values drop by onEdge / padding per bake pixel outside the edge. With an em of 50,
  // padding 9 and onEdge 180, the outline reaches 4.5 pixels out, 90 lower, so the threshold is 90
  // / 255, about 0.35.
  const float outline = (onEdge - kOutlineEm * atlas_->emPixels * (onEdge / float(atlas_->padding))) / 255.0f;
  Rgba outlineColor = style.outlineColor;
  // Lets the outline fade together with the text.
  outlineColor.a *= style.color.a;

  for (int pass = style.outline ? 0 : 1; pass < 2; ++pass) {
    const float threshold = pass == 0 ? outline : fill;
    const Rgba colour = pass == 0 ? outlineColor : style.color;
    for (size_t li = 0; li < lines_.size(); ++li) {
      const Line& l = lines_[li];
      const float baseline = top - (atlas_->ascent + li * atlas_->lineHeight) * k;
      float pen = box.x;
      if (style.align == TextAlign::Center) pen = box.x + (box.width - l.width * k) * 0.5f;
      else if (style.align == TextAlign::Right) pen = box.x + box.width - l.width * k;
      for (size_t i = l.begin; i < l.end; ++i) {
        const uint32_t c = codepoints_[i];
        if (c == '\r') continue;
        if (i > l.begin) pen += kern(codepoints_[i - 1], c) * k;
        const Glyph& g = glyph(c);
        // A glyph with no width adds no quad but still moves the pen.
        if (g.w > 0) {
          const float x = pen + g.xoff * k, yTop = baseline - g.yoff * k;
          const Rect r{x, yTop - g.h * k, g.w * k, g.h * k};
          const float aw = float(atlas_->width), ah = float(atlas_->height);
          const Rect uv{float(g.x) / aw, float(g.y) / ah, float(g.w) / aw, float(g.h) / ah};
          batch.glyph(r, uv, colour, threshold);
        }
        pen += g.advance * k;
      }
    }
  }
}

}  // namespace platform
