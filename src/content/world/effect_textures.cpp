#include "content/world/effect_textures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/random.h"

using platform::Rgba;
using platform::Texture;
using platform::TexturePtr;

namespace {

using platform::kPi;

float smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

struct Blob {
  float x, y, r;
};

// Paints a union of soft round blobs with a lumpy outline; shade darkens the rim and adds a
// highlight towards the upper left, as light on a wet surface would.
void paintBlobs(Texture* tex, const std::vector<Blob>& blobs, const std::vector<float>& lumps, float lumpPhase) {
  const int size = tex->width;
  const float px = 2.0f / size;  // one pixel in [-1, 1] units
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (x + 0.5f) / size * 2 - 1;
      float v = 1 - (y + 0.5f) / size * 2;  // row 0 is the top
      // Signed "insideness" (> 0 inside) of the blobs' smooth union, so neighbours melt together.
      const float k = 24;
      float sum = 0;
      for (size_t i = 0; i < blobs.size(); ++i) {
        const Blob& b = blobs[i];
        float dx = u - b.x, dy = v - b.y;
        float d = std::sqrt(dx * dx + dy * dy);
        float r = b.r;
        if (i == 0 && !lumps.empty()) {
          float a = std::atan2(dy, dx);
          for (size_t l = 0; l < lumps.size(); ++l) r += lumps[l] * std::sin(a * float(l + 2) + lumpPhase * float(l + 1));
        }
        sum += std::exp(k * (r - d));
      }
      float best = std::log(std::max(sum, 1e-30f)) / k;
      float depth = std::clamp(best / 0.3f, 0.0f, 1.0f);
      float alpha = smoothstep(-1.5f * px, 1.5f * px, best);
      if (alpha <= 0) continue;
      float rim = 0.78f + 0.22f * smoothstep(0.0f, 0.35f, depth);
      float hx = u + 0.28f, hy = v - 0.3f;
      float highlight = std::exp(-(hx * hx + hy * hy) / 0.02f) * 0.9f;
      float shade = std::min(1.0f, rim * 0.88f + highlight);
      tex->set(x, y, Rgba{shade, shade, shade, alpha});
    }
}

// The splashes show only once the ball bursts: they are painted when first drawn, not at start-up.
TexturePtr blobTexture(const std::string& name, int size, std::vector<Blob> blobs, std::vector<float> lumps,
                       float lumpPhase) {
  return std::make_shared<Texture>(name, size, size, [name, size, blobs = std::move(blobs), lumps = std::move(lumps),
                                                       lumpPhase](std::vector<uint8_t>& rgba) {
    Texture canvas(name, size, size);
    paintBlobs(&canvas, blobs, lumps, lumpPhase);
    rgba = std::move(canvas.rgba);
  });
}

}  // namespace

TexturePtr makeSplatTexture(uint64_t variant, int size) {
  platform::Random rng(variant * 7919 + 3);
  std::vector<Blob> blobs{{0, 0, 0.5f}};
  int satellites = 4 + rng.range(0, 4);
  for (int i = 0; i < satellites; ++i) {
    float a = rng.value() * 2 * kPi;
    float d = 0.58f + rng.value() * 0.3f;
    blobs.push_back({std::cos(a) * d, std::sin(a) * d, 0.05f + rng.value() * 0.07f});
  }
  // Short arms joining some satellites to the body, so they read as thrown jelly, not dots.
  for (int i = 0; i < 3; ++i) {
    float a = rng.value() * 2 * kPi;
    for (int k = 1; k <= 3; ++k) {
      float d = 0.42f + 0.1f * k;
      blobs.push_back({std::cos(a) * d, std::sin(a) * d, 0.12f - 0.025f * k});
    }
  }
  std::vector<float> lumps{0.03f + rng.value() * 0.03f, 0.02f + rng.value() * 0.03f, 0.015f};
  return blobTexture("splat", size, std::move(blobs), std::move(lumps), rng.value() * 6);
}

TexturePtr makeDropTexture(uint64_t variant, int size) {
  platform::Random rng(variant * 104729 + 11);
  std::vector<Blob> blobs{{0, 0.25f, 0.42f}};
  // The run: shrinking beads below the drop, slightly off vertical.
  float sway = (rng.value() - 0.5f) * 0.1f;
  for (int k = 1; k <= 7; ++k) blobs.push_back({sway * k, 0.25f - 0.11f * k, 0.2f - 0.018f * k});
  blobs.push_back({sway * 8, -0.72f, 0.1f});
  std::vector<float> lumps{0.02f, 0.015f};
  return blobTexture("drop", size, std::move(blobs), std::move(lumps), rng.value() * 6);
}

platform::SpritePtr makeSprite(TexturePtr texture, std::string name) {
  auto s = std::make_shared<platform::Sprite>();
  s->name = std::move(name);
  s->texture = std::move(texture);
  s->pixelsPerUnit = static_cast<float>(s->texture->width);
  return s;
}
