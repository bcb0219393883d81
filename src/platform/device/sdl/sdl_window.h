// The game's window: SDL2 with an OpenGL ES 3.0 context, portrait by default. With `offscreen`
// it renders without a display, for tests, captures and benchmarks: SDL's offscreen driver gives
// an EGL context on Mesa's llvmpipe (no X server needed); where that fails, a hidden window on
// whatever display there is (a hidden window under Xvfb renders and reads back the same).
#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/input/input_state.h"
#include "platform/input/sdl/sdl_input.h"

namespace platform {

class Device;

class SdlWindow {
 public:
  struct Options {
    int width = 540, height = 960;
    bool fullscreen = false;
    bool offscreen = false;
    bool resizable = true;
    // Multisampling: -1 chooses, 4x on a GPU and none on a software rasteriser (where it would
    // double the cost of every frame) or offscreen (exact pixels); 0 is none.
    int samples = -1;
    std::string title = "Splodge Pop";
  };

  // Null with `error` set when no window or no GLES 3 context can be had.
  static std::unique_ptr<SdlWindow> open(const Options& options, std::string* error);
  // The samples a `render.msaa` setting asks for: "auto" (-1), "off" or 0, 2, 4, 8 or 16; null for
  // anything else.
  static std::optional<int> parseMsaa(const std::string& setting);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The device's screen size follows the drawable from now on (set at once, then on resizes).
  void attach(Device* device);
  // Starts a new input frame and drains SDL's event queue into it.
  void pollInput(InputState& in);
  void present();
  // Between a window and the desktop-sized fullscreen; the renderer follows the new size.
  void toggleFullscreen();
  // Makes this window's context current (needed only when a thread uses several windows).
  void makeCurrent();

  // Samples per pixel of the window's framebuffer: 0 without multisampling.
  int samples() const { return samples_; }
  // Whether the context draws on the CPU (llvmpipe and its kind).
  bool softwareRenderer() const;
  // Whether a GL renderer of this name draws on the CPU.
  static bool isSoftwareRenderer(std::string name);

  int pixelWidth() const { return pixelW_; }
  int pixelHeight() const { return pixelH_; }
  bool offscreen() const { return offscreen_; }
  const std::string& driver() const { return driver_; }
  SDL_Window* handle() const { return window_; }

 private:
  SdlWindow() = default;
  bool create(const Options& o, int samples, std::string* error);
  void refreshGeometry();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  Device* device_ = nullptr;
  SdlInput input_;
  int pixelW_ = 0, pixelH_ = 0;
  int samples_ = 0;
  bool offscreen_ = false;
  bool videoInit_ = false;
  std::string driver_;
};

}  // namespace platform
