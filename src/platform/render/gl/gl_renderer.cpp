#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/device/device.h"
#include "platform/device/sdl/sdl_window.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/gl/service_overlay_layout.h"
#include "platform/render/rgb_png.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"

namespace platform {

namespace {

// The rows of the screen an opaque banner strip along its top or bottom edge leaves to the world
// and the UI beneath it (pixels, origin bottom-left): what the strip covers need not be drawn.
// The whole screen when there is no such strip.
Rect uncoveredByBanner(const Services* services, const ServiceOverlayLayout& layout, int width, int height) {
  const Rect screen{0, 0, float(width), float(height)};
  if (!services || !services->ads) return screen;
  const BannerView& banner = services->ads->banner();
  if (!banner.created || !banner.visible || GlServicePass::bannerBackground(banner).a < 1) return screen;
  const Rect r = layout.banner(banner.position);
  if (r.x > 0 || r.x + r.width < float(width)) return screen;
  // Only whole rows: a row the strip's edge crosses still shows what lies beneath.
  if (r.y <= 0) {
    const float covered = std::floor(r.y + r.height);
    return covered > 0 ? Rect{0, covered, float(width), float(height) - covered} : screen;
  }
  if (r.y + r.height >= float(height)) {
    const float open = std::ceil(r.y);
    return open < float(height) ? Rect{0, 0, float(width), open} : screen;
  }
  return screen;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(std::string* error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->init(error)) return nullptr;
  return r;
}

std::string GlRenderer::contextDescription() {
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_VENDOR) + " / " + str(GL_RENDERER) + " / " + str(GL_VERSION);
}

void GlRenderer::throttle() {
  if (lastFrame_) {
    glClientWaitSync(lastFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    glDeleteSync(lastFrame_);
  }
  lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderer::finish() { glFinish(); }

bool GlRenderer::init(std::string* error) {
  const GLubyte* version = glGetString(GL_VERSION);
  if (!version) {
    if (error) *error = "no current GL context";
    return false;
  }
  int major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  if (glGetError() != GL_NO_ERROR || major < 3) {
    if (error) *error = std::string("OpenGL ES 3.0 is needed, the context is ") + reinterpret_cast<const char*>(version);
    return false;
  }
  if (!shaders_.load(error)) return false;
  // The first frame's programs are linked: the compiler's memory is free for the driver's code
  // generation that the first draws start, rather than both held at once at the launch's peak.
  shaders_.releaseCompilerAfterLinks();
  // On a software rasteriser the frame's setup on this thread and the filling-in on the
  // driver's own threads take turns unless the frame is handed over in two parts: the solids
  // (in play, walls that fill the screen) are filled in while the rest is set up. A GPU, most
  // of all a phone's tiled one, would only store and reload its tiles for it.
  const GLubyte* rendererName = glGetString(GL_RENDERER);
  scenePass_.setFlushAfterSolids(rendererName &&
                                 SdlWindow::isSoftwareRenderer(reinterpret_cast<const char*>(rendererName)));
  if (!batch_.init() || !scenePass_.init()) {
    if (error) *error = "could not create vertex buffers";
    return false;
  }
  if (!text_.init(error)) return false;
  ready_ = true;
  return true;
}

GlRenderer::~GlRenderer() {
  if (lastFrame_) glDeleteSync(lastFrame_);
  textures_.release();
  meshes_.release();
  text_.release();
  batch_.release();
  scenePass_.release();
  shaders_.unload();
}

void GlRenderer::draw(Scene& scene, const Services* services, int width, int height) {
  width_ = width;
  height_ = height;
  drawCalls_ = 0;
  if (!ready_ || width <= 0 || height <= 0) return;

  glViewport(0, 0, width, height);
  // The world fades into the fog, so the empty sky is the fog colour too; a full-screen ad's
  // backdrop hides everything.
  const bool adCovers = services && services->ads && services->ads->overlay().visible;
  const Environment& env = scene.environment();
  Rgba clear = env.fogColor;
  if (adCovers) clear = GlServicePass::kAdBackdrop;
  else if (!env.fog)
    if (const Camera* cam = scene.mainCamera()) clear = cam->backgroundColor;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClearDepthf(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Alpha stays 1: what is read back or composited is the picture, not its coverage.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

  // What an opaque full-screen ad or panel hides is not drawn at all, nor what an opaque banner
  // strip hides.
  const ServiceOverlayLayout layout = ServiceOverlayLayout::compute(width, height, scene.device().safeArea());
  const Rect open = uncoveredByBanner(services, layout, width, height);
  const bool uiCovers = !adCovers && uiPass_.prepare(scene, width, height);
  const bool clipped = open.height < float(height);
  if (clipped) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(open.x), GLint(open.y), GLsizei(open.width), GLsizei(open.height));
  }
  if (!adCovers && !uiCovers) {
    scenePass_.draw(scene, shaders_, meshes_, textures_, width, height);
    drawCalls_ += scenePass_.drawCalls();
  }
  // A menu or level select hides the world that play starts with: while nothing moves fast,
  // what play's first seconds draw is made ahead, one piece a frame and drawn unseen (the driver
  // makes each draw's code at its first draw), rather than all in play's first frame, a hitch of
  // ~100 ms just as play begins. Never in the first frame, whose launch time counts.
  const bool warming = uiCovers && framesDrawn_ > 0 && warmUp_ != WarmUp::Done;
  if (warming && warmUp_ == WarmUp::World) warmUpWorld(scene, width, height);

  batch_.begin(shaders_, width, height);
  if (!adCovers) uiPass_.draw(batch_, text_, textures_);
  batch_.flush();
  if (clipped) glDisable(GL_SCISSOR_TEST);
  if (services) servicePass_.draw(*services, layout, batch_, text_);
  batch_.end();
  drawCalls_ += batch_.drawCalls();
  // Unseen draws are not the frame's: they are left out of its count.
  if (warming && warmUp_ == WarmUp::Panels) {
    // The play screen's panels (the score's backing) are the one 2D kind a menu does not draw.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    batch_.roundRect({0, 0, 2, 2}, Rgba::white(), 1);
    batch_.flush();
    glDisable(GL_SCISSOR_TEST);
    warmUp_ = WarmUp::Particles;
  } else if (warming && warmUp_ == WarmUp::Particles) {
    scenePass_.drawUnseenParticles(shaders_);
    warmUp_ = WarmUp::Done;
  }

  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  meshes_.endFrame();
  textures_.collect();
  ++framesDrawn_;
}

void GlRenderer::warmUpWorld(Scene& scene, int width, int height) {
  const int linked = shaders_.linkCount();
  shaders_.limitLinks(1);
  scenePass_.drawUnseen(scene, shaders_, meshes_, textures_, width, height);
  shaders_.limitLinks(-1);
  // Warm once a pass that drew the world needed nothing new: its programs and their code are made.
  if (shaders_.linkCount() == linked && scenePass_.drawCalls() > 0) warmUp_ = WarmUp::Panels;
}

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = width_;
  height = height_;
  if (width <= 0 || height <= 0) return false;
  rgba.resize(size_t(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL's rows run bottom-up; pictures run top-down.
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + size_t(y) * row;
    uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool GlRenderer::captureToPng(const std::string& path) const {
  if (width_ <= 0 || height_ <= 0) return false;
  const int width = width_, height = height_;
  // Read a band at a time: a shared screenshot then costs the encoder's buffer, not also a
  // whole copy of the frame (at the moment play's memory is at its peak).
  return writeRgbPng(path, width, height, [width, height](int top, int count, uint8_t* rgba) {
    const size_t row = size_t(width) * 4;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, height - top - count, width, count, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (glGetError() != GL_NO_ERROR) return false;
    // GL's rows run bottom-up; pictures run top-down.
    for (int a = 0, b = count - 1; a < b; ++a, --b)
      std::swap_ranges(rgba + size_t(a) * row, rgba + size_t(a + 1) * row, rgba + size_t(b) * row);
    return true;
  });
}

}  // namespace platform
