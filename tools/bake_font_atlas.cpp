// Build-time baker: rasterises the UI font's glyphs into one signed-distance atlas and writes it,
// with the glyph metrics and kerning pairs, as C++ source.
//   bake_font_atlas FONT.ttf OUTPUT.cpp FIRST-LAST[,FIRST-LAST...] [EM [STEP]]   (decimal code points)
// EM (16 to 128 pixels, default 56) is the size the distances are baked at. STEP (1 to 8,
// default 1) stores every distance as the nearest multiple of it: a download's atlas, where a
// step of 4 moves no edge by more than a sixteenth of a texel and packs a quarter smaller.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

#include "embed_writer.h"
#include "platform/render/font_atlas.h"

namespace {

// The em size the distances are baked at: big enough that the largest title stays crisp on a
// 1080 x 1920 screen. The distances reach a seventh of an em past the edge, enough for
// the text's outline (0.09 em) and its soft edge.
constexpr float kDefaultEm = 56;
constexpr float kEmsPerPadding = 7;
constexpr int kOnEdge = 128;
constexpr int kAtlasWidth = 1024;

std::vector<uint32_t> parseRanges(const std::string& text) {
  std::vector<uint32_t> out;
  std::stringstream ss(text);
  std::string range;
  while (std::getline(ss, range, ',')) {
    const size_t dash = range.find('-');
    const uint32_t first = uint32_t(std::strtoul(range.c_str(), nullptr, 10));
    const uint32_t last = dash == std::string::npos ? first : uint32_t(std::strtoul(range.c_str() + dash + 1, nullptr, 10));
    for (uint32_t c = first; c <= last; ++c)
      if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

std::string hexFloat(float v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%a", double(v));
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  const float bakeEm = argc >= 5 ? std::strtof(argv[4], nullptr) : kDefaultEm;
  const int step = argc >= 6 ? std::atoi(argv[5]) : 1;
  if (argc < 4 || argc > 6 || !(bakeEm >= 16 && bakeEm <= 128) || step < 1 || step > 8) {
    std::fprintf(stderr, "usage: bake_font_atlas FONT.ttf OUTPUT.cpp FIRST-LAST[,FIRST-LAST...] [EM, 16 to 128 [STEP, 1 to 8]]\n");
    return 2;
  }
  const int padding = int(std::lround(bakeEm / kEmsPerPadding));
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo font{};
  if (ttf.empty() || !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    std::fprintf(stderr, "bake_font_atlas: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::vector<uint32_t> wanted = parseRanges(argv[3]);
  const float scale = stbtt_ScaleForMappingEmToPixels(&font, bakeEm);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &asc, &desc, &gap);

  // Shelf packing, in the order asked, one pixel between glyphs.
  std::vector<uint8_t> atlas;
  std::vector<platform::FontAtlasGlyph> glyphs;
  int shelfX = 0, shelfY = 0, shelfH = 0;
  for (uint32_t c : wanted) {
    const int index = stbtt_FindGlyphIndex(&font, int(c));
    if (index == 0 && c != ' ') {
      std::fprintf(stderr, "bake_font_atlas: the font has no glyph for U+%04X\n", unsigned(c));
      return 1;
    }
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&font, index, &adv, &lsb);
    platform::FontAtlasGlyph g{c, adv * scale, 0, 0, 0, 0, 0, 0};
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&font, scale, index, padding, (unsigned char)kOnEdge,
                                           float(kOnEdge) / padding, &w, &h, &xoff, &yoff);
    if (sdf) {
      if (shelfX + w + 1 > kAtlasWidth) {
        shelfX = 0;
        shelfY += shelfH + 1;
        shelfH = 0;
      }
      g.x = shelfX;
      g.y = shelfY;
      g.w = w;
      g.h = h;
      g.xoff = float(xoff);
      g.yoff = float(yoff);
      if (atlas.size() < size_t(shelfY + h) * kAtlasWidth) atlas.resize(size_t(shelfY + h) * kAtlasWidth, 0);
      for (int row = 0; row < h; ++row)
        std::copy(sdf + size_t(row) * w, sdf + size_t(row + 1) * w, atlas.begin() + (size_t(shelfY + row) * kAtlasWidth + shelfX));
      shelfX += w + 1;
      shelfH = std::max(shelfH, h);
      stbtt_FreeSDF(sdf, nullptr);
    }
    glyphs.push_back(g);
  }
  // A power of two tall, like the width, so that texture coordinates are exact fractions.
  int height = 1;
  while (size_t(height) * kAtlasWidth < atlas.size()) height *= 2;
  atlas.resize(size_t(height) * kAtlasWidth, 0);

  std::vector<platform::FontAtlasKern> kerns;
  for (uint32_t a : wanted)
    for (uint32_t b : wanted)
      if (int k = stbtt_GetCodepointKernAdvance(&font, int(a), int(b)))
        kerns.push_back({uint64_t(a) << 32 | b, k * scale});
  std::sort(kerns.begin(), kerns.end(), [](const auto& x, const auto& y) { return x.pair < y.pair; });
  std::sort(glyphs.begin(), glyphs.end(), [](const auto& x, const auto& y) { return x.codepoint < y.codepoint; });

  if (step > 1)
    for (uint8_t& d : atlas) d = uint8_t(std::min(255, (d + step / 2) / step * step));
  const std::vector<uint8_t> png = tools::encodePng(atlas.data(), kAtlasWidth, height, 1);
  const std::string path = argv[2], partial = path + ".part";
  std::FILE* out = std::fopen(partial.c_str(), "w");
  if (!out || png.empty()) {
    std::fprintf(stderr, "bake_font_atlas: cannot write %s\n", path.c_str());
    return 1;
  }
  std::fprintf(out, "// Written by bake_font_atlas at build time.\n#include \"platform/render/font_atlas.h\"\n\n"
                    "namespace platform {\n\nnamespace {\n\n");
  tools::writeBytes(out, "kPng", png.data(), png.size());
  std::fprintf(out, "\nconst FontAtlasGlyph kGlyphs[] = {\n");
  for (const auto& g : glyphs)
    std::fprintf(out, "    {%u, %s, %d, %d, %d, %d, %s, %s},\n", unsigned(g.codepoint), hexFloat(g.advance).c_str(), g.x, g.y,
                 g.w, g.h, hexFloat(g.xoff).c_str(), hexFloat(g.yoff).c_str());
  std::fprintf(out, "};\n\nconst FontAtlasKern kKerns[] = {\n");
  for (const auto& k : kerns)
    std::fprintf(out, "    {0x%llxull, %s},\n", static_cast<unsigned long long>(k.pair), hexFloat(k.advance).c_str());
  if (kerns.empty()) std::fprintf(out, "    {0, 0},\n");
  std::fprintf(out, "};\n\n}  // namespace\n\nextern const FontAtlas kUiFontAtlas = {%s, %s, %s, %d, %d, %d, %d, kPng, sizeof kPng,\n"
                    "    kGlyphs, sizeof kGlyphs / sizeof kGlyphs[0], kKerns, %zu};\n\n}  // namespace platform\n",
               hexFloat(bakeEm).c_str(), hexFloat(asc * scale).c_str(), hexFloat((asc - desc + gap) * scale).c_str(),
               kOnEdge, padding, kAtlasWidth, height, kerns.size());
  if (std::fclose(out) != 0 || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "bake_font_atlas: cannot write %s\n", path.c_str());
    std::remove(partial.c_str());
    return 1;
  }
  return 0;
}
