/*
 * Evaluates signed distance fields at pixel centres, turns the distances into coverage and
 * composites the colours into a float RGBA buffer that ends up as a sprite. The shape functions
 * return closures over design coordinates, and the combinators wrap those closures, so a shape
 * costs nothing until it is sampled. Each paint call blends over what is already there, so call
 * order is layer order. The stored scale is read when a painter is constructed; changing it later
 * affects only new painters.
 */
#include "content/ui/ui_painter.h"

#include "content/ui/ui_art.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ui_art {

namespace {

// Visits the stored pixels in 8 x 8 blocks and skips a block whose centre lies further than
// `reach` (plus the block's half diagonal) outside the shape: the fields are distances, so nothing
// in such a block can be touched. Most shapes cover a small part of their picture. Distances are in
// design pixels, `scale` stored pixels each.
template <class Fn>
void forNearPixels(int w, int h, float scale, const Sdf& sdf, float reach, Fn&& fn) {
  constexpr int kBlock = 8;
  // Half the diagonal of an 8 x 8 block is 4 * sqrt(2), about 5.657, rounded up so that a corner
  // pixel is not missed.
  constexpr float kHalfDiagonal = 5.66f;
  for (int by = 0; by < h; by += kBlock)
    for (int bx = 0; bx < w; bx += kBlock) {
      int ex = std::min(bx + kBlock, w), ey = std::min(by + kBlock, h);
      if (sdf((bx + ex) * 0.5f / scale, (by + ey) * 0.5f / scale) > reach + kHalfDiagonal / scale) continue;
      for (int y = by; y < ey; ++y)
        for (int x = bx; x < ex; ++x) fn(x, y);
    }
}

}  // namespace

// px_ is sized from w_ and h_, so the members must stay declared in this order. Sizes round to
// nearest and never reach 0: width 101 at scale 0.5 stores 51 pixels.
UiPainter::UiPainter(int width, int height)
    : designW_(width),
      designH_(height),
      scale_(storedScale_),
      w_(std::max(1, int(std::lround(float(width) * scale_)))),
      h_(std::max(1, int(std::lround(float(height) * scale_)))),
      px_(size_t(w_) * h_, Rgba(0, 0, 0, 0)) {}

// Source-over with straight alpha: the colours are weighted by alpha and divided by the result's
// alpha. Over an empty pixel the new colour is kept unchanged, so soft edges don't darken towards
// the buffer's transparent black.
void UiPainter::blend(int x, int y, Rgba c, float coverage) {
  float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (sa <= 0) return;
  Rgba& d = px_[size_t(y) * w_ + x];
  float oa = sa + d.a * (1 - sa);
  if (oa <= 1e-6f) return;
  float dw = d.a * (1 - sa);
  d.r = (c.r * sa + d.r * dw) / oa;
  d.g = (c.g * sa + d.g * dw) / oa;
  d.b = (c.b * sa + d.b * dw) / oa;
  d.a = oa;
}

void UiPainter::fill(const Sdf& sdf, const Paint& paint) {
  forNearPixels(w_, h_, scale_, sdf, 0.5f / scale_, [&](int x, int y) {
    float fx = (x + 0.5f) / scale_, fy = (y + 0.5f) / scale_;
    // The distance is converted to stored pixels first, so the edge is one stored pixel wide at
    // any scale. A centre on the edge gets 0.5, half a pixel inside gets 1, half a pixel outside
    // gets 0.
    float cov = std::clamp(0.5f - sdf(fx, fy) * scale_, 0.0f, 1.0f);
    if (cov > 0) blend(x, y, paint(fx, fy), cov);
  });
}

void UiPainter::fill(const Sdf& sdf, Rgba colour) {
  fill(sdf, [colour](float, float) { return colour; });
}

void UiPainter::shadow(const Sdf& sdf, Vec2 offset, float blur, Rgba colour) {
  // Keeps the division by 2 * blur below valid when the caller passes 0.
  blur = std::max(blur, 0.5f);
  Sdf shifted = moved(sdf, offset);
  forNearPixels(w_, h_, scale_, shifted, blur, [&](int x, int y) {
    float d = shifted((x + 0.5f) / scale_, (y + 0.5f) / scale_);
    // Runs from 1 at `blur` inside the edge, through 0.5 on it, to 0 at `blur` outside; the next
    // line smooths both ends, turning 0.25 into about 0.16.
    float t = std::clamp((blur - d) / (2 * blur), 0.0f, 1.0f);
    float cov = t * t * (3 - 2 * t);
    if (cov > 0) blend(x, y, colour, cov);
  });
}

void UiPainter::outlined(const Sdf& sdf, const Paint& paint, float outlineWidth, Rgba outline) {
  // The outline is a full grown shape, not a hollow ring, so it shows through wherever `paint` is
  // translucent.
  if (outlineWidth > 0) fill(grow(sdf, outlineWidth), outline);
  fill(sdf, paint);
}

// The returned field shares ownership of the grid and copies the sizes, so it stays valid after
// the painter is gone.
Sdf UiPainter::bake(const Sdf& sdf) const {
  auto grid = std::make_shared<std::vector<float>>(size_t(w_) * h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) (*grid)[size_t(y) * w_ + x] = sdf((x + 0.5f) / scale_, (y + 0.5f) / scale_);
  const int w = w_, h = h_;
  const float scale = scale_;
  return [grid, w, h, scale](float x, float y) {
    // Sample 0 sits at 0.5 stored pixels, hence the shift. Points beyond the picture read the
    // nearest border sample.
    float fx = std::clamp(x * scale - 0.5f, 0.0f, float(w - 1)), fy = std::clamp(y * scale - 0.5f, 0.0f, float(h - 1));
    int x0 = int(fx), y0 = int(fy);
    int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    float tx = fx - x0, ty = fy - y0;
    const std::vector<float>& g = *grid;
    float a = g[size_t(y0) * w + x0] * (1 - tx) + g[size_t(y0) * w + x1] * tx;
    float b = g[size_t(y1) * w + x0] * (1 - tx) + g[size_t(y1) * w + x1] * tx;
    return a * (1 - ty) + b * ty;
  };
}

platform::SpritePtr UiPainter::sprite(const std::string& name) const {
  auto tex = std::make_shared<platform::Texture>(name, w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) tex->set(x, y, px_[size_t(y) * w_ + x]);
  auto s = std::make_shared<platform::Sprite>();
  s->name = name;
  s->texture = tex;
  // Uses the real stored width, after rounding, so a reduced picture keeps its designed width in
  // world units.
  s->pixelsPerUnit = kDesignPixelsPerUnit * float(w_) / float(designW_);
  return s;
}

// y0 and y1 must differ; outside that range the end colours continue.
Paint vertical(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

// Above 1 the excess is the share of white: 1.25 goes a quarter of the way, and 2 or more is
// white. Alpha is kept.
Rgba shade(Rgba c, float f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
  float t = std::min(f - 1, 1.0f);
  return mix(c, Rgba(1, 1, 1, c.a), t);
}

Sdf circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf ellipse(float cx, float cy, float rx, float ry) {
  // Scaled-circle distance, corrected by the local stretch so the edge stays about a pixel wide.
  return [=](float x, float y) {
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    float k = std::hypot(nx, ny);
    // At the centre the stretch below would be 0 / 0, so the short radius answers.
    if (k < 1e-6f) return -std::min(rx, ry);
    float gx = nx / rx, gy = ny / ry;
    // Length of the gradient of k. With radii 10 and 5, a point 20 right of the centre has k = 2
    // and g = 0.1, giving the true distance 10.
    float g = std::hypot(gx, gy) / k;
    return (k - 1) / std::max(g, 1e-6f);
  };
}

Sdf roundRect(float cx, float cy, float halfW, float halfH, float radius) {
  radius = std::min({radius, halfW, halfH});
  return [=](float x, float y) {
    // Measured from the box of corner centres. For half sizes 10 and 6 with radius 2, the centre
    // gives -8 and -4, so the result is -4 - 2 = -6, the nearest edge.
    float qx = std::abs(x - cx) - (halfW - radius), qy = std::abs(y - cy) - (halfH - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
  };
}

static float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = ba.x * ba.x + ba.y * ba.y;
  // Clamping the projection makes the ends round; a zero-length segment acts as the point `a`.
  float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0;
  return (pa - ba * h).length();
}

Sdf capsule(Vec2 a, Vec2 b, float radius) {
  return [=](float x, float y) { return segmentDistance({x, y}, a, b) - radius; };
}

Sdf stroke(std::vector<Vec2> points, float halfWidth) {
  // The box distance never exceeds the true one, but an outline or blur reaching further than this
  // would start to follow the box instead of the line.
  constexpr float kFarPixels = 48;
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  for (Vec2 p : points) {
    minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
  }
  return [=, points = std::move(points)](float x, float y) {
    // Far from the whole line the distance to its bounding box is a good enough answer and
    // saves the loop. "Far" leaves room for outlines, glows and shadows grown from the field.
    float bx = std::max({minX - x, x - maxX, 0.0f}), by = std::max({minY - y, y - maxY, 0.0f});
    float box = std::hypot(bx, by);
    if (box > halfWidth + kFarPixels) return box - halfWidth;
    Vec2 p{x, y};
    float d = std::numeric_limits<float>::max();
    // One point has no segments, so without this a dot would never be drawn.
    if (points.size() == 1) return (p - points[0]).length() - halfWidth;
    for (size_t i = 1; i < points.size(); ++i) d = std::min(d, segmentDistance(p, points[i - 1], points[i]));
    return d - halfWidth;
  };
}

Sdf polygon(std::vector<Vec2> points) {
  return [v = std::move(points)](float x, float y) {
    Vec2 p{x, y};
    float d = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      d = std::min(d, segmentDistance(p, v[j], v[i]));
      // Even-odd test with a ray to the right. The one-sided comparison counts a shared vertex
      // once and skips horizontal edges, so the divisor is never 0.
      if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
        inside = !inside;
    }
    return inside ? -d : d;
  };
}

Sdf unite(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf subtract(Sdf a, Sdf b) {
  // Negating b swaps its inside and outside: 5 deep in a but 2 deep in b gives max(-5, 2) = 2,
  // outside.
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf intersect(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf grow(Sdf a, float by) {
  return [a = std::move(a), by](float x, float y) { return a(x, y) - by; };
}
Sdf moved(Sdf a, Vec2 by) {
  // Shifts the sample point the opposite way: moved right by 10, x = 12 asks the original at 2.
  return [a = std::move(a), by](float x, float y) { return a(x - by.x, y - by.y); };
}

// Adds steps + 1 points, both ends included, so `steps` must be at least 1. With y down, 90
// degrees points down and rising angles run clockwise.
void appendArc(std::vector<Vec2>& pts, Vec2 c, float rx, float ry, float fromDeg, float toDeg, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * i / steps) * platform::kDeg2Rad;
    pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
}

// The curve touches p0 and p2 but is only pulled towards p1: (0,0), (10,20), (20,0) pass through
// (10,10) halfway.
void appendBezier(std::vector<Vec2>& pts, Vec2 p0, Vec2 p1, Vec2 p2, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float t = float(i) / steps, u = 1 - t;
    pts.push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
  }
}

}  // namespace ui_art
