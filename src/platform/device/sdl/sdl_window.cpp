/*
 * Builds a GLES window by trying configurations in turn, each on a fresh SdlWindow, because a
 * failed create() can leave a half-built object for the destructor to undo. Once a window is open,
 * refreshGeometry() is where its size is read and passed on to the input mapper and any attached
 * Device. pollInput() calls it on resize events and hands the other events to the mapper.
 */
#include "platform/device/sdl/sdl_window.h"

#include <GLES3/gl3.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/device/device.h"

namespace platform {

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& o, std::string* error) {
  // The offscreen driver needs no display; an explicit SDL_VIDEODRIVER from the caller wins.
  bool setDriver = false;
  // setDriver records that the variable was set here; only then may the fallback below unset it.
  if (o.offscreen && !std::getenv("SDL_VIDEODRIVER")) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setDriver = true;
  }
  // The automatic choice (-1) starts at 0, since the renderer's name can only be read once a
  // context exists.
  const int samples = o.samples >= 0 ? o.samples : 0;
  std::string why;
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  if (w->create(o, samples, &why)) {
    // Chosen: a GPU multisamples for next to nothing, so the window is made again with it.
    if (o.samples < 0 && !w->offscreen() && !w->softwareRenderer()) {
      std::unique_ptr<SdlWindow> msaa(new SdlWindow());
      std::string ignored;
      // The plain window goes before its multisampled replacement is created, so the two never
      // coexist. If the replacement fails, a plain one has to be built again.
      w.reset();
      if (msaa->create(o, 4, &ignored)) return msaa;
      w.reset(new SdlWindow());
      if (w->create(o, 0, &why)) return w;
      if (error) *error = why;
      return nullptr;
    }
    return w;
  }
  // Multisampling is a nicety: try once more without it.
  std::string why2;
  w.reset(new SdlWindow());
  // Skipped when samples is already 0, as it would repeat the attempt that just failed. A request
  // for 8 tries 8, then 0.
  if (samples > 0 && w->create(o, 0, &why2)) return w;
  if (setDriver) {
    // No EGL for the offscreen driver: a hidden window on whatever display there is (e.g. Xvfb).
    unsetenv("SDL_VIDEODRIVER");
    // The reset destroys the previous attempt, which gives back its hold on SDL video. SDL reads
    // the driver variable when video starts, so the unsetenv must come before the next create().
    w.reset(new SdlWindow());
    if (w->create(o, 0, &why2)) return w;
  }
  // The error reported is the first attempt's, the one for the configuration asked for.
  if (error) *error = why;
  return nullptr;
}

bool SdlWindow::create(const Options& o, int samples, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  // Set only after a successful init, so the destructor's quit matches it one for one.
  videoInit_ = true;
  const char* drv = SDL_GetCurrentVideoDriver();
  driver_ = drv ? drv : "?";
  // Tells which driver is really running, not what was requested: a hidden window on a normal
  // display counts as not offscreen.
  offscreen_ = driver_ == "offscreen";

  // GL attributes are global to SDL and outlast a window, so each attempt starts from the
  // defaults. They must be set before the window is created.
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
  samples_ = 0;
  // Reads back what the driver granted, which may differ from the request; a count of 1 is no
  // multisampling and is stored as 0.
  if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_) != 0 || samples_ < 2) samples_ = 0;
  // Offscreen frames run as fast as they can; a real window waits for the display.
  SDL_GL_SetSwapInterval(offscreen_ ? 0 : 1);
  refreshGeometry();
  return true;
}

// Matches whole strings only, so "3" or "04" gives nullopt. The -1 for "auto" is the value
// Options::samples uses for the automatic choice.
std::optional<int> SdlWindow::parseMsaa(const std::string& setting) {
  if (setting == "auto") return -1;
  if (setting == "off" || setting == "0") return 0;
  for (int n : {2, 4, 8, 16})
    if (setting == std::to_string(n)) return n;
  return std::nullopt;
}

bool SdlWindow::softwareRenderer() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  // Needs a current context. A missing name counts as software, which keeps open() from choosing
  // multisampling.
  return !name || isSoftwareRenderer(reinterpret_cast<const char*>(name));
}

bool SdlWindow::isSoftwareRenderer(std::string r) {
  // Lowercased so the substring search ignores case: "SwiftShader Device" matches "swiftshader".
  for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* cpu : {"llvmpipe", "softpipe", "swiftshader", "software", "swrast"})
    if (r.find(cpu) != std::string::npos) return true;
  return false;
}

SdlWindow::~SdlWindow() {
  // The context goes before its window, and the window before the subsystem. Each guard lets a
  // partly created object be destroyed.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::refreshGeometry() {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  // Falls back to the window size, treating one window unit as one pixel.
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
  // The pointer is not owned: the Device must stay alive while attached, and null detaches it.
  device_ = device;
  if (device_) device_->setScreen(pixelW_, pixelH_);
}

void SdlWindow::pollInput(InputState& in) {
  // Must precede the loop, or it would wipe the presses just gathered.
  in.beginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
      const float oldW = float(pixelW_), oldH = float(pixelH_);
      refreshGeometry();
      // A pointer read before the resize (a tap just begun) is in the old drawable's pixels; the
      // UI hit-tests it against the new layout (a page's canvas changes its pixels, not its place).
      if (oldW > 0 && oldH > 0) {
        // When the drawable grows from 540 to 1080 wide, a pointer at x 270 moves to 540, the same
        // relative place.
        in.pointer.x *= float(pixelW_) / oldW;
        in.pointer.y *= float(pixelH_) / oldH;
      }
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
