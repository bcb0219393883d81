/*
 * Paints the star picture pixel by pixel and assembles the star object around it. buildStar takes
 * its sprite from makeStarTexture, whose callback runs paintStar; that measures each pixel's
 * signed distance to a ten-cornered outline and turns it into colour and alpha. The object is
 * handed back with its animation disabled and its sound set not to play on awake.
 */
#include "content/target/star_content.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/world/effect_textures.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/render/animation.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "target/StarScript.h"

using platform::Rgba;
using platform::Vec2;

namespace {

using platform::kPi;
// At the local scale of 2.5 that StarScript gives it, the star is about one ball across.
constexpr float kSpriteSize = 0.5f;

// The clamp comes before the easing, so x beyond either end gives exactly 0 or 1. e0 and e1 must
// differ, as their difference is the divisor.
float smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Projects p onto the line through a and b, then clamps t so that past an end the distance is to
// that end point. a and b must be distinct.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  Vec2 d = ap - ab * t;
  return d.length();
}

// Even-odd rule: each edge crossed by a ray from p towards +x flips the answer. Only edges with
// ends on different sides of p.y get as far as the division, so a horizontal edge cannot divide by
// zero.
bool insidePolygon(Vec2 p, const std::vector<Vec2>& poly) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2& a = poly[i];
    const Vec2& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

void paintStar(platform::Texture* tex) {
  const int size = tex->width;
  // Ten corners, points up; a slightly chubby inner radius reads as friendly rather than sharp.
  std::vector<Vec2> poly;
  const float outer = 0.86f, inner = 0.4f;
  for (int k = 0; k < 10; ++k) {
    // Steps of 36 degrees from 90: k = 0 is the top point, at y = 0.86 - 0.04 = 0.82.
    float a = kPi / 2 + k * kPi / 5;
    float r = (k % 2 == 0) ? outer : inner;
    poly.push_back({std::cos(a) * r, std::sin(a) * r - 0.04f});
  }
  const float px = 2.0f / size;
  const Rgba core{1.0f, 0.95f, 0.62f, 1}, rimGold{0.98f, 0.68f, 0.1f, 1}, edge{0.86f, 0.48f, 0.04f, 1};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Vec2 p{(x + 0.5f) / size * 2 - 1, 1 - (y + 0.5f) / size * 2};
      float d = 1e9f;
      for (size_t i = 0; i < poly.size(); ++i) d = std::min(d, segmentDistance(p, poly[i], poly[(i + 1) % poly.size()]));
      bool in = insidePolygon(p, poly);
      float sd = in ? d : -d;  // > 0 inside
      // The edge blends over three pixels centred on the outline, so alpha is one half where sd is
      // 0.
      float body = smoothstep(-1.5f * px, 1.5f * px, sd);
      float glow = in ? 0 : 0.35f * std::exp(-d / 0.06f);
      float alpha = std::max(body, glow);
      if (alpha <= 0.002f) continue;
      // Bright centre to deep gold rim, a darker outline, and a small highlight up and left.
      float k = std::clamp(sd / 0.3f, 0.0f, 1.0f);
      Rgba c{rimGold.r + (core.r - rimGold.r) * k, rimGold.g + (core.g - rimGold.g) * k,
             rimGold.b + (core.b - rimGold.b) * k, 1};
      float outline = 1 - smoothstep(0.015f, 0.05f, sd);
      c = {c.r + (edge.r - c.r) * outline, c.g + (edge.g - c.g) * outline, c.b + (edge.b - c.b) * outline, 1};
      float hx = p.x + 0.18f, hy = p.y - 0.22f;
      float hl = 0.5f * std::exp(-(hx * hx + hy * hy) / 0.012f) * body;
      c = {std::min(1.0f, c.r + hl), std::min(1.0f, c.g + hl), std::min(1.0f, c.b + hl), alpha};
      // Pixels outside drop the shading above for one flat gold, so only alpha varies across the
      // glow.
      if (!in) c = {rimGold.r, rimGold.g * 0.9f, rimGold.b, alpha};
      tex->set(x, y, c);
    }
}

}  // namespace

// Painted when first drawn: the first screen shows no star.
platform::TexturePtr makeStarTexture(int size) {
  // size is captured by value because the callback can run after this function has returned.
  return std::make_shared<platform::Texture>("star", size, size, [size](std::vector<uint8_t>& rgba) {
    platform::Texture canvas("star", size, size);
    paintStar(&canvas);
    rgba = std::move(canvas.rgba);
  });
}

platform::GameObject* buildStar(platform::Scene& scene, platform::LazyClip collectSound) {
  platform::GameObject* star = scene.CreateObject("Star");
  star->tag = "Star";
  star->transform.localPosition = {0, 2, 0};
  star->transform.localScale = {2.5f, 2.5f, 2.5f};

  auto* sprite = star->AddComponent<platform::SpriteRenderer>();
  sprite->sprite = makeSprite(makeStarTexture(), "star");
  sprite->size = {kSpriteSize, kSpriteSize};
  sprite->sortingOrder = 10;

  platform::Collider2D::AddBox(star, {kSpriteSize * 0.8f, kSpriteSize * 0.8f}, true);

  auto* anim = star->AddComponent<platform::Animation>();
  anim->spinDegreesPerSecond = 540;
  anim->pulseAmount = 0.2f;
  anim->setEnabled(false);  // played by the ball when the star is collected

  auto* source = star->AddComponent<platform::AudioSource>();
  source->clipOnPlay = std::move(collectSound);
  source->playOnAwake = false;

  star->AddComponent<StarScript>();
  return star;
}
