// Plays a scene in a window: input, frame, sound, drawing and presenting at the scene's target
// frame rate, until the window closes or a frame budget runs out. The desktop drives the frames
// from a loop of its own; the browser calls the same step() from its animation frames.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input_state.h"
#include "platform/input/pause_control.h"
#include "platform/render/gl/service_overlay_layout.h"

namespace platform {
class AudioDevice;
class GlRenderer;
class Scene;
class SdlDeviceBridge;
class SdlWindow;
struct Services;
}  // namespace platform

struct WindowOptions {
  int width = 540, height = 960;
  bool fullscreen = false;
  bool offscreen = false;  // no display: frames of exactly 1/30 s, as fast as they can be drawn
  // Frames of exactly 1/30 s on the virtual wall clock in a visible window, as offscreen: a seeded
  // run then plays the headless game frame for frame (the browser test's scripted play).
  bool fixedStep = false;
  // A browser plays no sound before the player's first tap, and opening its audio is a long wait
  // the first time: the sound device is opened after the first frame is shown, not before it.
  bool soundAfterFirstFrame = false;
  int frames = -1;         // stop after this many frames; -1 runs until the window closes
  std::string msaa = "auto";  // the render.msaa setting: auto, off, 2, 4, 8 or 16
  // Frame F (counted from 1; 0 means the first) is written to PATH as a PNG once it is drawn.
  std::vector<std::pair<int, std::string>> captures;
};

// One window's frames. `extraInput` may add to each frame's input after the real events
// (autoplay); `services` may be null. Presses that land on the ad overlay, the banner or the rate
// prompt go to those and not to the game.
class WindowLoop {
 public:
  // Opens the window, the renderer and the sound device. Null when no window or renderer could be
  // made, or when a visible window was asked for and there is no display to show it on (the
  // reason is logged and put in `error`).
  static std::unique_ptr<WindowLoop> open(const WindowOptions& options, platform::Scene& scene,
                                          platform::Services* services,
                                          std::function<void(platform::InputState&)> extraInput,
                                          std::string* error = nullptr);
  // open() in two halves: the window, its GL context and the renderer, before there is a scene
  // (the driver's start is the longest part of a launch, and the game can be built meanwhile);
  // then the scene to play, its input, the sound device and the clock.
  static std::unique_ptr<WindowLoop> openWindow(const WindowOptions& options, std::string* error = nullptr);
  void attach(platform::Scene& scene, platform::Services* services,
              std::function<void(platform::InputState&)> extraInput);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // Plays one frame: input, game frame, sound, drawing, captures, present. The frame time is the
  // real time since the last step, at most 0.1 s (exactly 1/30 s offscreen or with a fixed step).
  // Returns false once the window asked to close or the frame budget is spent; the frame is not
  // played then.
  bool step();
  // Forgets the time spent away (a hidden tab), so the next step plays one ordinary frame.
  void restartClock();
  // Sleeps to the next frame's start at the scene's frame rate; offscreen runs do not wait.
  void waitForNextFrame();
  // Steps and waits to the end; 0, or 1 with `error` set when a --capture-at file could not be
  // written.
  int play(std::string* error = nullptr);

  // Handles a requested screenshot after the frame is drawn, before it is presented (the browser
  // takes it from its canvas instead of a read-back). The default writes a full-size PNG.
  std::function<void(platform::GlRenderer&, const std::string& path)> captureRequest;

  // The --capture-at files that could not be written so far.
  const std::vector<std::string>& failedCaptures() const { return failedCaptures_; }

  int frame() const { return frame_; }
  bool offscreen() const { return offscreen_; }
  platform::SdlWindow& window() { return *window_; }
  platform::AudioDevice& audio() { return *audio_; }

 private:
  explicit WindowLoop(const WindowOptions& options);

  WindowOptions options_;
  platform::Scene* scene_ = nullptr;  // set by attach()
  platform::Services* services_ = nullptr;
  std::function<void(platform::InputState&)> extraInput_;
  std::unique_ptr<platform::SdlWindow> window_;
  std::unique_ptr<platform::SdlDeviceBridge> bridge_;
  std::unique_ptr<platform::GlRenderer> renderer_;
  std::unique_ptr<platform::AudioDevice> audio_;
  bool offscreen_ = false;
  bool fixedStep_ = false;  // offscreen or asked for: game time moves by frames, not by the clock
  platform::InputState input_;       // carries the held state and pointer from frame to frame
  platform::InputState frameInput_;  // what the game gets this frame, less presses taken by the overlays
  platform::PauseControl pause_;     // focus loss, Escape and the resuming tap
  platform::ServiceOverlayLayout layout_{};
  unsigned long long freq_ = 1, last_ = 0, nextFrameAt_ = 0;
  int frame_ = 0;
  bool done_ = false;
  bool soundDue_ = false;  // the sound device is still to be opened (soundAfterFirstFrame)
  std::vector<std::string> failedCaptures_;
};

// Opens a WindowLoop and plays it to the end. Returns 0, or 1 with `error` set when no window or
// renderer could be made or a --capture-at file could not be written.
int runWindowLoop(const WindowOptions& options, platform::Scene& scene, platform::Services* services,
                  std::function<void(platform::InputState&)> extraInput, std::string* error = nullptr);
