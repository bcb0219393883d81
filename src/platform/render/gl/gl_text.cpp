#include "platform/render/gl/gl_text.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/gl/gl_quad_batch.h"

extern const unsigned char splodge_embedded_font[];
extern const std::size_t splodge_embedded_font_size;

namespace platform {

namespace {

// One unit of distance in the atlas is this many bake pixels; 128 is the glyph's edge.
constexpr float kOnEdge = 128;
constexpr float kOutlineEm = 0.09f;

// Decodes UTF-8; a broken sequence yields U+FFFD and moves on by one byte.
void decodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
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

bool GlText::init(std::string* error) {
  if (!stbtt_InitFont(&font_, splodge_embedded_font, stbtt_GetFontOffsetForIndex(splodge_embedded_font, 0))) {
    if (error) *error = "the embedded font could not be read";
    return false;
  }
  (void)splodge_embedded_font_size;
  scale_ = stbtt_ScaleForMappingEmToPixels(&font_, kBakeEm);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&font_, &asc, &desc, &gap);
  ascent_ = asc * scale_;
  lineHeight_ = (asc - desc + gap) * scale_;

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  std::vector<unsigned char> zero(size_t(kAtlasSize) * kAtlasSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  shelfX_ = shelfY_ = shelfH_ = 0;
  glyphs_.clear();
  for (uint32_t c = 32; c < 127; ++c) glyph(c);
  // The few non-ASCII signs the game's own texts use, so that none is made in the middle of a frame.
  for (uint32_t c : {0x2605u, 0x221Eu, 0x00D7u, 0x2022u, 0x2026u, 0x2013u, 0x2014u, 0x00B7u}) glyph(c);
  missing_ = glyph('?');
  return texture_ != 0;
}

void GlText::release() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
  glyphs_.clear();
}

bool GlText::bake(uint32_t codepoint, Glyph& g) {
  g.glyphIndex = stbtt_FindGlyphIndex(&font_, int(codepoint));
  if (g.glyphIndex == 0 && codepoint != ' ') return false;
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&font_, g.glyphIndex, &adv, &lsb);
  g.advance = adv * scale_;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetGlyphSDF(&font_, scale_, g.glyphIndex, kPadding, (unsigned char)kOnEdge,
                                         kOnEdge / kPadding, &w, &h, &xoff, &yoff);
  g.baked = true;
  if (!sdf) return true;  // a blank glyph (space): advance only
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfX_ = 0;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (shelfY_ + h > kAtlasSize) {  // the atlas is full: the glyph draws as the fallback
    stbtt_FreeSDF(sdf, nullptr);
    return false;
  }
  g.x = shelfX_;
  g.y = shelfY_;
  g.w = w;
  g.h = h;
  g.xoff = float(xoff);
  g.yoff = float(yoff);
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  // A glyph met for the first time is baked while a UI batch may be gathering quads for another
  // texture: the upload must leave that binding as it found it.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, w, h, GL_RED, GL_UNSIGNED_BYTE, sdf);
  glBindTexture(GL_TEXTURE_2D, GLuint(bound));
  stbtt_FreeSDF(sdf, nullptr);
  return true;
}

const GlText::Glyph& GlText::glyph(uint32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second.baked ? it->second : missing_;
  Glyph g;
  if (!bake(codepoint, g)) g.baked = false;
  auto& slot = glyphs_[codepoint];
  slot = g;
  return slot.baked ? slot : missing_;
}

float GlText::kern(uint32_t a, uint32_t b) const {
  return stbtt_GetCodepointKernAdvance(&font_, int(a), int(b)) * scale_;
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
  return w * pixelSize / kBakeEm;
}

void GlText::draw(GlQuadBatch& batch, const std::string& text, Rect box, const Style& style) {
  if (text.empty() || style.pixelSize <= 0 || style.color.a <= 0) return;
  const float k = style.pixelSize / kBakeEm;
  layout(text, style.wrap && box.width > 0 ? box.width / k : 0);
  batch.setTexture(texture_);
  const float totalH = lines_.size() * lineHeight_ * k;
  const float top = box.y + box.height * 0.5f + totalH * 0.5f;
  const float fill = kOnEdge / 255.0f;
  const float outline = (kOnEdge - kOutlineEm * kBakeEm * (kOnEdge / kPadding)) / 255.0f;
  Rgba outlineColor = style.outlineColor;
  outlineColor.a *= style.color.a;

  for (int pass = style.outline ? 0 : 1; pass < 2; ++pass) {
    const float threshold = pass == 0 ? outline : fill;
    const Rgba colour = pass == 0 ? outlineColor : style.color;
    for (size_t li = 0; li < lines_.size(); ++li) {
      const Line& l = lines_[li];
      const float baseline = top - (ascent_ + li * lineHeight_) * k;
      float pen = box.x;
      if (style.align == TextAlign::Center) pen = box.x + (box.width - l.width * k) * 0.5f;
      else if (style.align == TextAlign::Right) pen = box.x + box.width - l.width * k;
      for (size_t i = l.begin; i < l.end; ++i) {
        const uint32_t c = codepoints_[i];
        if (c == '\r') continue;
        if (i > l.begin) pen += kern(codepoints_[i - 1], c) * k;
        const Glyph& g = glyph(c);
        if (g.w > 0) {
          const float x = pen + g.xoff * k, yTop = baseline - g.yoff * k;
          const Rect r{x, yTop - g.h * k, g.w * k, g.h * k};
          const Rect uv{float(g.x) / kAtlasSize, float(g.y) / kAtlasSize, float(g.w) / kAtlasSize,
                        float(g.h) / kAtlasSize};
          batch.glyph(r, uv, colour, threshold);
        }
        pen += g.advance * k;
      }
    }
  }
}

}  // namespace platform
