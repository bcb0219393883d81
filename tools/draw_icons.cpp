// Build-time tool: the home-screen icons of the web build, drawn from the game's own logo on the
// main menu's purple. Square and full-bleed, the logo inside the middle 80% circle, so launchers
// that cut the icon to a circle or a squircle keep all of it.
//   draw_icons OUTDIR SIZE...     writes OUTDIR/icon-SIZE.png for each size
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/ui/ui_art.h"
#include "embed_writer.h"
#include "palette.h"

namespace {

// The menu backdrop's gradient, top to bottom.
constexpr platform::Rgba kTop{0.161f, 0.051f, 0.322f, 1}, kBottom{0.298f, 0.059f, 0.4f, 1};
// Fraction of the side the logo's diagonal may span: the launchers' safe circle is 80%.
constexpr float kLogoDiagonal = 0.78f;

struct Picture {
  int w, h;
  std::vector<uint8_t> rgba;
};

// The logo's colour at (u, v) in its own pixels, averaged over a `step` x `step` footprint.
void sample(const Picture& src, float u, float v, float step, float out[4]) {
  constexpr int kTaps = 4;
  float acc[4] = {0, 0, 0, 0};
  for (int j = 0; j < kTaps; ++j)
    for (int i = 0; i < kTaps; ++i) {
      const int x = int(u + (float(i) + 0.5f) / kTaps * step), y = int(v + (float(j) + 0.5f) / kTaps * step);
      if (x < 0 || y < 0 || x >= src.w || y >= src.h) continue;
      const uint8_t* p = &src.rgba[(size_t(y) * src.w + x) * 4];
      const float a = p[3] / 255.0f;
      for (int c = 0; c < 3; ++c) acc[c] += p[c] / 255.0f * a;  // premultiplied, so edges do not fringe
      acc[3] += a;
    }
  for (float& c : acc) c /= kTaps * kTaps;
  for (int c = 0; c < 4; ++c) out[c] = acc[c];
}

std::vector<uint8_t> drawIcon(const Picture& logo, int size) {
  std::vector<uint8_t> out(size_t(size) * size * 4);
  const float diagonal = std::sqrt(float(logo.w * logo.w + logo.h * logo.h));
  const float scale = kLogoDiagonal * float(size) / diagonal;  // icon pixels per logo pixel
  const float left = (float(size) - float(logo.w) * scale) / 2, top = (float(size) - float(logo.h) * scale) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float t = (float(y) + 0.5f) / float(size);
      float px[4];
      sample(logo, (float(x) - left) / scale, (float(y) - top) / scale, 1 / scale, px);
      const float bg[3] = {kTop.r + (kBottom.r - kTop.r) * t, kTop.g + (kBottom.g - kTop.g) * t,
                           kTop.b + (kBottom.b - kTop.b) * t};
      uint8_t* o = &out[(size_t(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) o[c] = uint8_t(std::lround(std::clamp(px[c] + bg[c] * (1 - px[3]), 0.0f, 1.0f) * 255));
      o[3] = 255;
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: draw_icons OUTDIR SIZE...\n");
    return 2;
  }
  const ui_art::UiArt art = ui_art::paintUiArt();
  const platform::Texture& t = *art.logo->texture;
  std::vector<uint8_t> scratch;
  const uint8_t* px = t.pixels(scratch);
  if (!px) {
    std::fprintf(stderr, "draw_icons: the logo has no pixels\n");
    return 1;
  }
  const Picture logo{t.width, t.height, {px, px + size_t(t.width) * t.height * 4}};
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 4096) {
      std::fprintf(stderr, "draw_icons: %s is not an icon size\n", argv[i]);
      return 2;
    }
    // Every visit downloads the icons with the game: they are stored lossy, as its art is.
    const std::string name = "icon-" + std::to_string(size) + ".png", path = std::string(argv[1]) + "/" + name;
    const tools::PackedPng packed = tools::smallestPng(drawIcon(logo, size).data(), size, size, tools::kLooksTheSame);
    tools::printPacking("draw_icons", name, packed);
    const std::vector<uint8_t>& png = packed.png;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || png.empty() || std::fwrite(png.data(), 1, png.size(), f) != png.size()) {
      std::perror(path.c_str());
      if (f) std::fclose(f);
      return 1;
    }
    std::fclose(f);
  }
  return 0;
}
