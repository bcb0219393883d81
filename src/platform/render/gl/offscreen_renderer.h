// Renders scenes without a display into RGBA pictures: an offscreen window, its GLES 3 context and
// a GlRenderer together. For tests, captures and benchmarks; one per thread at a time.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class Scene;
struct Services;
class SdlWindow;
class GlRenderer;

// A picture, top row first, 4 bytes per pixel.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  // The pixel at screen coordinates: x to the right, y up from the bottom row (as UI rects and
  // the camera's screen points are).
  Rgba atScreen(int x, int y) const;
  // The mean colour over a screen-space rectangle (clipped to the picture).
  Rgba meanOver(Rect screen) const;
};

class OffscreenRenderer {
 public:
  // `samples`: multisampling as a window's (-1: none offscreen, for exact pixels).
  OffscreenRenderer(int width, int height, int samples = -1);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // False when no GLES 3 context could be made; error() says why (tests skip on it).
  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Sets the scene's screen to this renderer's size (so camera and canvases match), draws one
  // frame and reads it back.
  bool render(Scene& scene, const Services* services, RgbaImage& out);
  // Draws without reading back (for timing); finishes the GL work so the cost is all counted.
  void drawOnly(Scene& scene, const Services* services);
  // The frame just drawn, as a PNG of this renderer's size.
  bool savePng(const std::string& path) const;

  GlRenderer& renderer() { return *renderer_; }
  SdlWindow& window() { return *window_; }

 private:
  int width_, height_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  std::string error_;
};

}  // namespace platform
