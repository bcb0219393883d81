/*
 * Joins an offscreen window, its GL context and a GlRenderer, and reads colours out of the
 * pictures they produce. The constructor builds the renderer only once the window is open; if
 * either fails, renderer_ stays null and the drawing and saving calls do nothing or return false.
 * Those calls make the window's context current first, since another may have been made current in
 * between.
 */
#include "platform/render/gl/offscreen_renderer.h"

#include <algorithm>

#include "platform/device/device.h"
#include "platform/device/sdl/sdl_window.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/scene/scene.h"

namespace platform {

Rgba RgbaImage::atScreen(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Rows are stored from the top while y counts from the bottom: in a picture 10 high, y = 0 reads
  // row 9.
  const uint8_t* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Rgba RgbaImage::meanOver(Rect r) const {
  // Edges are cut to whole pixels and the far one is excluded: x = 1.5 with width 2 covers columns
  // 1 and 2.
  const int x0 = std::max(0, int(r.x)), y0 = std::max(0, int(r.y));
  const int x1 = std::min(width, int(r.x + r.width)), y1 = std::min(height, int(r.y + r.height));
  double s[4] = {0, 0, 0, 0};
  long n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgba c = atScreen(x, y);
      s[0] += c.r;
      s[1] += c.g;
      s[2] += c.b;
      s[3] += c.a;
      ++n;
    }
  // A rectangle that misses the picture gives transparent black instead of a division by zero.
  if (n == 0) return {0, 0, 0, 0};
  return {float(s[0] / n), float(s[1] / n), float(s[2] / n), float(s[3] / n)};
}

OffscreenRenderer::OffscreenRenderer(int width, int height, int samples) : width_(width), height_(height) {
  SdlWindow::Options o;
  o.samples = samples < 0 ? 0 : samples;
  o.width = width;
  o.height = height;
  o.offscreen = true;
  o.resizable = false;
  window_ = SdlWindow::open(o, &error_);
  if (!window_) return;
  // From here on the size is the window's real one in pixels, which may differ from what was asked
  // for.
  width_ = window_->pixelWidth();
  height_ = window_->pixelHeight();
  renderer_ = GlRenderer::create(&error_);
}

OffscreenRenderer::~OffscreenRenderer() {
  // GL deletes names in whichever context is current, so it has to be this one before the renderer
  // goes.
  if (window_) window_->makeCurrent();
  renderer_.reset();  // its GL objects go before the context does
  window_.reset();
}

void OffscreenRenderer::drawOnly(Scene& scene, const Services* services) {
  if (!renderer_) return;
  window_->makeCurrent();
  scene.device().setScreen(width_, height_);
  renderer_->draw(scene, services, width_, height_);
  glFinish();
}

bool OffscreenRenderer::render(Scene& scene, const Services* services, RgbaImage& out) {
  if (!renderer_) return false;
  window_->makeCurrent();
  scene.device().setScreen(width_, height_);
  renderer_->draw(scene, services, width_, height_);
  return renderer_->readPixels(out.rgba, out.width, out.height);
}

bool OffscreenRenderer::savePng(const std::string& path) const {
  if (!renderer_) return false;
  window_->makeCurrent();
  return renderer_->captureToPng(path);
}

}  // namespace platform
