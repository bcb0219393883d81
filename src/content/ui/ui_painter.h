// Paints anti-aliased shapes (signed distance fields) into RGBA pictures: the procedural art of
// the game's menus and HUD. Pixel coordinates, y down, origin at the top-left corner.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace ui_art {

using platform::Rgba;
using platform::Vec2;

// Signed distance in pixels: negative inside, positive outside.
using Sdf = std::function<float(float x, float y)>;
// Colour of a fill at a pixel.
using Paint = std::function<Rgba(float x, float y)>;

class UiPainter {
 public:
  // A picture of `width` x `height` in the coordinates every call takes, stored at storedScale()
  // times that size.
  UiPainter(int width, int height);

  // Every picture painted from now on is stored this much smaller (0 < scale <= 1), for a build
  // whose screens show the art smaller than it was designed: the shapes and their one-pixel soft
  // edges are painted at the stored size, not shrunk afterwards.
  static void setStoredScale(float scale) { storedScale_ = scale; }
  static float storedScale() { return storedScale_; }

  int width() const { return designW_; }
  int height() const { return designH_; }

  // Composites `paint` over the picture where `sdf` < 0, with a one-pixel soft edge.
  void fill(const Sdf& sdf, const Paint& paint);
  void fill(const Sdf& sdf, Rgba colour);
  // A blurred copy of the shape, offset: a drop shadow or a glow.
  void shadow(const Sdf& sdf, Vec2 offset, float blur, Rgba colour);
  // Outline ring of `width` around the shape, then the shape itself.
  void outlined(const Sdf& sdf, const Paint& paint, float outlineWidth, Rgba outline);

  // Samples `sdf` once per pixel so that shapes drawn several times (shadow, outline, fill)
  // pay for an expensive field only once. Between pixel centres the result is interpolated.
  Sdf bake(const Sdf& sdf) const;

  platform::SpritePtr sprite(const std::string& name) const;

 private:
  void blend(int x, int y, Rgba c, float coverage);
  inline static float storedScale_ = 1;
  int designW_, designH_;
  float scale_;  // stored pixels per design pixel
  int w_, h_;    // stored pixels
  std::vector<Rgba> px_;
};

// Vertical gradient from `top` at y0 to `bottom` at y1.
Paint vertical(Rgba top, Rgba bottom, float y0, float y1);
Rgba mix(Rgba a, Rgba b, float t);
Rgba withAlpha(Rgba c, float a);
Rgba shade(Rgba c, float factor);  // < 1 darker, > 1 lighter (towards white)

// Shapes.
Sdf circle(float cx, float cy, float r);
Sdf ellipse(float cx, float cy, float rx, float ry);  // approximate, good for soft shapes
Sdf roundRect(float cx, float cy, float halfW, float halfH, float radius);
Sdf capsule(Vec2 a, Vec2 b, float radius);
// A thick line through the points, round caps and joins.
Sdf stroke(std::vector<Vec2> points, float halfWidth);
// Filled polygon (any simple polygon, either winding).
Sdf polygon(std::vector<Vec2> points);
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf grow(Sdf a, float by);  // outward by `by` pixels (rounds corners)
Sdf moved(Sdf a, Vec2 by);

// Point lists for strokes.
void appendArc(std::vector<Vec2>& pts, Vec2 centre, float rx, float ry, float fromDeg, float toDeg, int steps = 48);
void appendBezier(std::vector<Vec2>& pts, Vec2 p0, Vec2 p1, Vec2 p2, int steps = 32);

}  // namespace ui_art
