#include "platform/device/sdl/sdl_window.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/device/device.h"

namespace platform {

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& o, std::string* error) {
  // The offscreen driver needs no display; an explicit SDL_VIDEODRIVER from the caller wins.
  bool setDriver = false;
  if (o.offscreen && !std::getenv("SDL_VIDEODRIVER")) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setDriver = true;
  }
  const int samples = o.samples >= 0 ? o.samples : 4;
  std::string why;
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  if (w->create(o, samples, &why)) return w;
  // Multisampling is a nicety: try once more without it.
  std::string why2;
  w.reset(new SdlWindow());
  if (samples > 0 && w->create(o, 0, &why2)) return w;
  if (setDriver) {
    // No EGL for the offscreen driver: a hidden window on whatever display there is (e.g. Xvfb).
    unsetenv("SDL_VIDEODRIVER");
    w.reset(new SdlWindow());
    if (w->create(o, 0, &why2)) return w;
  }
  if (error) *error = why;
  return nullptr;
}

bool SdlWindow::create(const Options& o, int samples, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  videoInit_ = true;
  const char* drv = SDL_GetCurrentVideoDriver();
  driver_ = drv ? drv : "?";
  offscreen_ = driver_ == "offscreen";
  if (offscreen_ && o.samples < 0) samples = 0;

  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (o.offscreen && !offscreen_) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    if (error) *error = std::string("SDL window (") + driver_ + "): " + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    if (error) *error = std::string("GLES 3.0 context (") + driver_ + "): " + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Offscreen frames run as fast as they can; a real window waits for the display.
  SDL_GL_SetSwapInterval(offscreen_ ? 0 : 1);
  refreshGeometry();
  return true;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::refreshGeometry() {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  if (pw <= 0 || ph <= 0) {
    pw = ww;
    ph = wh;
  }
  pixelW_ = pw;
  pixelH_ = ph;
  input_.setGeometry(ww, wh, pw, ph);
  if (device_) device_->setScreen(pixelW_, pixelH_);
}

void SdlWindow::attach(Device* device) {
  device_ = device;
  if (device_) device_->setScreen(pixelW_, pixelH_);
}

void SdlWindow::pollInput(InputState& in) {
  in.beginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
      refreshGeometry();
      continue;
    }
    input_.handle(e, in);
  }
}

void SdlWindow::present() { SDL_GL_SwapWindow(window_); }

void SdlWindow::toggleFullscreen() {
  if (offscreen_ || !window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  refreshGeometry();
}

void SdlWindow::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

}  // namespace platform
