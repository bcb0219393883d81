// The build's lossy picture packing (tools/palette.h): what it writes must decode, through the
// game's own PNG reader, to exactly the colours it chose, and what it reports lost must be what
// was lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "palette.h"
#include "platform/render/texture.h"

namespace {

struct Picture {
  int w, h;
  std::vector<uint8_t> rgba;
};

// `colours` distinct colours, one of them fully transparent and some translucent, in a pattern
// that gives every one of them a pixel.
Picture distinctColours(int w, int h, int colours) {
  Picture p{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
  for (int i = 0; i < w * h; ++i) {
    const int c = i % colours;
    uint8_t* px = &p.rgba[size_t(i) * 4];
    if (c == 0) continue;  // transparent
    px[0] = uint8_t(c * 37);
    px[1] = uint8_t(255 - c);
    px[2] = uint8_t(c * 11);
    px[3] = uint8_t(c % 3 == 0 ? 128 + c / 2 : 255);
  }
  return p;
}

// A vertical gradient across 60 levels under a soft-edged translucent disc: more colours than a
// palette holds.
Picture gradientWithDisc() {
  Picture p{48, 64, std::vector<uint8_t>(48 * 64 * 4)};
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      uint8_t* px = &p.rgba[(size_t(y) * size_t(p.w) + size_t(x)) * 4];
      const float d = std::hypot(float(x) - 24, float(y) - 30) - 14;
      const float disc = std::clamp(0.5f - d, 0.0f, 1.0f) * 0.6f;
      const float g = 100 + float(y) * 60 / 63;
      px[0] = uint8_t(std::lround(g * (1 - disc) + 255 * disc));
      px[1] = uint8_t(std::lround(g * 0.5f * (1 - disc) + 255 * disc));
      px[2] = uint8_t(std::lround(float(150 + x) * (1 - disc) + 255 * disc));
      px[3] = x < 4 ? 0 : x < 6 ? uint8_t(40 + 60 * (x - 4)) : 255;  // a transparent margin and a soft left edge
    }
  return p;
}

std::vector<uint8_t> decoded(const tools::PalettePicture& q, const Picture& p) {
  const std::vector<uint8_t> png = tools::encodePalettePng(q, p.w, p.h);
  std::vector<uint8_t> out;
  EXPECT_TRUE(platform::unpackPng(png.data(), png.size(), p.w, p.h, 4, out));
  return out;
}

float premultiplied(const uint8_t* px, int c) { return c == 3 ? float(px[3]) : float(px[c]) * float(px[3]) / 255; }

TEST(PalettePng, FewColoursAreKeptExactlyAtEveryBitDepth) {
  // 2, 4, 16 and 256 colours are written 1, 2, 4 and 8 bits a pixel; odd widths leave part of a
  // byte at each row's end.
  for (int colours : {2, 3, 4, 16, 200, 256}) {
    SCOPED_TRACE(colours);
    const Picture p = distinctColours(colours > 16 ? 23 : 13, colours > 16 ? 17 : 7, colours);
    const tools::PalettePicture q = tools::quantise(p.rgba.data(), p.w, p.h, colours);
    EXPECT_LE(q.palette.size(), size_t(colours));
    EXPECT_EQ(q.maxError, 0);
    EXPECT_EQ(decoded(q, p), p.rgba);
  }
}

TEST(PalettePng, ALossyPictureDecodesToItsPaletteAndReportsWhatItLost) {
  const Picture p = gradientWithDisc();
  for (int colours : {16, 64, 256}) {
    SCOPED_TRACE(colours);
    const tools::PalettePicture q = tools::quantise(p.rgba.data(), p.w, p.h, colours);
    ASSERT_LE(q.palette.size(), size_t(colours));
    const std::vector<uint8_t> got = decoded(q, p);
    ASSERT_EQ(got.size(), p.rgba.size());
    float worst = 0;
    double sum = 0;
    for (size_t i = 0; i < got.size(); i += 4) {
      const auto& entry = q.palette[q.indices[i / 4]];
      ASSERT_TRUE(std::equal(entry.begin(), entry.end(), &got[i]));
      if (p.rgba[i + 3] == 0) {
        ASSERT_EQ(got[i + 3], 0) << "a transparent pixel must stay transparent";
      }
      float e = 0;
      for (int c = 0; c < 4; ++c) e = std::max(e, std::abs(premultiplied(&got[i], c) - premultiplied(&p.rgba[i], c)));
      worst = std::max(worst, e);
      sum += e;
    }
    EXPECT_NEAR(q.maxError, worst, 1e-3);
    EXPECT_NEAR(q.meanError, sum / double(got.size() / 4), 1e-3);
    EXPECT_LE(q.smoothMaxError, q.maxError);
    EXPECT_GT(q.maxError, 0) << "the picture has more colours than " << colours;
  }
  // More colours lose less.
  EXPECT_LT(tools::quantise(p.rgba.data(), p.w, p.h, 256).meanError, tools::quantise(p.rgba.data(), p.w, p.h, 16).meanError);
}

TEST(PalettePng, TheSmallestPaletteWithinALimitKeepsToItOrThereIsNone) {
  const Picture p = gradientWithDisc();
  const tools::ErrorLimit limit{32, 1.5f, 6};
  const tools::PalettePicture q = tools::smallestWithin(p.rgba.data(), p.w, p.h, limit);
  ASSERT_FALSE(q.palette.empty());
  EXPECT_LE(q.maxError, limit.max);
  EXPECT_LE(q.meanError, limit.mean);
  EXPECT_LE(q.smoothMaxError, limit.smoothMax);
  // The fewest: eight colours fewer do not keep within it.
  ASSERT_GT(q.palette.size(), 24u) << "the picture needs more colours than the fewest a palette picture has";
  const tools::PalettePicture fewer = tools::quantise(p.rgba.data(), p.w, p.h, int(q.palette.size()) - 8, limit);
  EXPECT_FALSE(fewer.maxError <= limit.max && fewer.meanError <= limit.mean && fewer.smoothMaxError <= limit.smoothMax);
  EXPECT_TRUE(tools::smallestWithin(p.rgba.data(), p.w, p.h, {0, 0, 0}).palette.empty())
      << "no palette keeps every colour of a picture with more than 256";
  // The packer falls back to the exact PNG where no palette is allowed.
  const tools::PackedPng exact = tools::smallestPng(p.rgba.data(), p.w, p.h, {0, 0, 0});
  EXPECT_EQ(exact.colours, 0u);
  std::vector<uint8_t> back;
  ASSERT_TRUE(platform::unpackPng(exact.png.data(), exact.png.size(), p.w, p.h, 4, back));
  EXPECT_EQ(back, p.rgba);
}

// The same picture in another colour scheme: every colour's channels swapped and darkened, the
// alpha kept.
Picture recoloured(const Picture& p) {
  Picture q = p;
  for (size_t i = 0; i < q.rgba.size(); i += 4) {
    q.rgba[i] = uint8_t(p.rgba[i + 2] * 3 / 4);
    q.rgba[i + 2] = uint8_t(p.rgba[i] * 3 / 4);
  }
  return q;
}

TEST(PalettePng, RecolouredPicturesShareOneIndexPictureAndDecodeThroughTheirOwnPalettes) {
  const Picture a = gradientWithDisc(), b = recoloured(a);
  const tools::PaletteSet set = tools::quantiseTogether({a.rgba.data(), b.rgba.data()}, a.w, a.h, 64);
  ASSERT_EQ(set.palettes.size(), 2u);
  ASSERT_EQ(set.losses.size(), 2u);
  const std::vector<uint8_t> png = tools::encodeIndexPng(set.indices, a.w, a.h);
  for (size_t m = 0; m < 2; ++m) {
    SCOPED_TRACE(m);
    const Picture& source = m == 0 ? a : b;
    std::vector<uint8_t> entries;
    for (const auto& c : set.palettes[m]) entries.insert(entries.end(), c.begin(), c.end());
    std::vector<uint8_t> got;
    ASSERT_TRUE(platform::unpackPixels({png.data(), png.size(), entries.data(), set.palettes[m].size()}, a.w, a.h, got));
    ASSERT_EQ(got.size(), source.rgba.size());
    float worst = 0;
    for (size_t i = 0; i < got.size(); i += 4) {
      for (int c = 0; c < 4; ++c)
        worst = std::max(worst, std::abs(premultiplied(&got[i], c) - premultiplied(&source.rgba[i], c)));
      if (source.rgba[i + 3] == 0) {
        ASSERT_EQ(got[i + 3], 0);
      }
    }
    EXPECT_NEAR(set.losses[m].maxError, worst, 1e-3);
    // Sharing costs a recoloured picture little: it is served about as well as alone.
    EXPECT_LE(set.losses[m].meanError, 2 * tools::quantise(source.rgba.data(), a.w, a.h, 64).meanError + 0.1f);
  }
  // An index past the picture's palette is refused, not read past its end.
  std::vector<uint8_t> entries(4 * 2, 255), got;
  EXPECT_FALSE(platform::unpackPixels({png.data(), png.size(), entries.data(), 2}, a.w, a.h, got));
  EXPECT_FALSE(platform::unpackPixels({png.data(), png.size(), entries.data(), 2}, a.w + 1, a.h, got)) << "the wrong size";
}

}  // namespace
