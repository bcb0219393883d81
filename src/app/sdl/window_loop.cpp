#include "app/sdl/window_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/audio/audio_device.h"
#include "platform/input/pause_control.h"
#include "platform/audio/mixer.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sdl/sdl_audio_device.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/sdl/sdl_device_bridge.h"
#include "platform/device/sdl/sdl_window.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/service_overlay_layout.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"
#include "platform/services/share_sheet.h"

using platform::InputState;

namespace {

constexpr float kFixedDt = 1.0f / 30.0f;
constexpr float kMaxDt = 0.1f;  // after a stall the game steps 0.1 s, not the whole gap

void swallowPress(InputState& in) {
  in.primaryDown = in.primaryUp = in.primaryHeld = in.spaceDown = false;
}

// Presses on what the services show belong to them. Returns with `in` cleared of those presses.
void routeServicePresses(platform::Services* services, const platform::ServiceOverlayLayout& layout, InputState& in) {
  if (!services) return;
  const bool press = in.primaryDown;
  if (services->rate && services->rate->view().visible) {
    if (press)
      if (auto choice = layout.rateChoiceAt(in.pointer)) services->rate->choose(*choice);
    swallowPress(in);
    return;
  }
  if (!services->ads) return;
  if (services->ads->overlay().visible) {
    if (press && layout.hitsAdClose(in.pointer)) services->ads->closeOverlay();
    swallowPress(in);
    return;
  }
  const platform::BannerView& banner = services->ads->banner();
  if (banner.created && banner.visible && press && layout.banner(banner.position).contains(in.pointer))
    swallowPress(in);
}

bool capture(platform::GlRenderer& renderer, const std::string& path) {
  if (renderer.captureToPng(path)) return true;
  platform::log().warning("Capture: could not write " + path);
  return false;
}

// Logs the reason and hands it to the caller, who says it where a person is watching.
std::nullptr_t refuse(const std::string& why, std::string* error) {
  platform::log().warning(why);
  if (error) *error = why;
  return nullptr;
}

}  // namespace

WindowLoop::WindowLoop(const WindowOptions& options) : options_(options) {
  captureRequest = [](platform::GlRenderer& renderer, const std::string& path) { (void)capture(renderer, path); };
}

std::unique_ptr<WindowLoop> WindowLoop::open(const WindowOptions& options, platform::Scene& scene,
                                             platform::Services* services,
                                             std::function<void(InputState&)> extraInput, std::string* error) {
  auto loop = openWindow(options, error);
  if (loop) loop->attach(scene, services, std::move(extraInput));
  return loop;
}

std::unique_ptr<WindowLoop> WindowLoop::openWindow(const WindowOptions& options, std::string* error) {
  std::unique_ptr<WindowLoop> loop(new WindowLoop(options));
  // SDL falls back to its offscreen driver when there is no display; unless someone chose that
  // driver, a window nobody can see is a failure, not a run.
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const bool offscreenChosen = options.offscreen || (chosen && std::string(chosen) == "offscreen");
  platform::SdlWindow::Options wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.fullscreen = options.fullscreen;
  wo.offscreen = options.offscreen;
  if (auto samples = platform::SdlWindow::parseMsaa(options.msaa)) wo.samples = *samples;
  else platform::log().warning("Settings: render.msaa is auto, off, 2, 4, 8 or 16, not \"" + options.msaa + "\"; using auto");
  std::string why;
  loop->window_ = platform::SdlWindow::open(wo, &why);
  if (!loop->window_) return refuse("cannot open a window: " + why, error);
  if (loop->window_->offscreen() && !offscreenChosen)
    return refuse("no display to show the window on (use --offscreen or --headless to run without one)", error);
  loop->offscreen_ = options.offscreen || loop->window_->offscreen();
  loop->fixedStep_ = loop->offscreen_ || options.fixedStep;
  loop->renderer_ = platform::GlRenderer::create(&why);
  if (!loop->renderer_) return refuse("cannot draw in the window's GL context: " + why, error);
  platform::log().debug("Renderer: " + platform::GlRenderer::contextDescription() + " (" + loop->window_->driver() + ")");
  return loop;
}

void WindowLoop::attach(platform::Scene& scene, platform::Services* services,
                        std::function<void(InputState&)> extraInput) {
  scene_ = &scene;
  services_ = services;
  extraInput_ = std::move(extraInput);
  platform::Device& device = scene.device();
  window_->attach(&device);
  bridge_ = std::make_unique<platform::SdlDeviceBridge>(device, !offscreen_);
  // Offscreen runs are for looking, not listening: no sound card is opened for them. Until a
  // device opened later is there, the mix goes nowhere at the pace of play.
  soundDue_ = !offscreen_ && options_.soundAfterFirstFrame;
  audio_ = offscreen_ || soundDue_
               ? std::unique_ptr<platform::AudioDevice>(std::make_unique<platform::NullAudioDevice>())
               : platform::SdlAudioDevice::open(scene.audio().sampleRate);
  if (!fixedStep_) device.useRealClock();
  // A share on the desktop puts its text on the clipboard (offscreen runs have no desktop to share to).
  if (services && !offscreen_)
    if (auto* sheet = dynamic_cast<platform::DesktopShareSheet*>(services->share.get()))
      sheet->clipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };

  // Autoplay and scripted presses run inside the frame, as in the headless loop: they read the
  // frame's own number (autoplay times its drops by it), so both loops play the same game.
  scene.setInputSource([this](InputState& in) {
    if (extraInput_) extraInput_(input_);
    frameInput_ = input_;
    routeServicePresses(services_, layout_, frameInput_);
    in = frameInput_;
  });
  freq_ = SDL_GetPerformanceFrequency();
  restartClock();
}

WindowLoop::~WindowLoop() {
  if (scene_) scene_->setInputSource(nullptr);
}

void WindowLoop::restartClock() {
  last_ = SDL_GetPerformanceCounter();
  nextFrameAt_ = last_;
}

bool WindowLoop::step() {
  if (done_ || (options_.frames >= 0 && frame_ >= options_.frames)) return false;
  window_->pollInput(input_);
  if (input_.quit) {
    done_ = true;
    return false;
  }
  platform::Device& device = scene_->device();
  layout_ = platform::ServiceOverlayLayout::compute(window_->pixelWidth(), window_->pixelHeight(), device.safeArea());

  if (input_.fullscreenKeyDown) window_->toggleFullscreen();

  const Uint64 now = SDL_GetPerformanceCounter();
  const float dt = fixedStep_ ? kFixedDt : std::clamp(float(double(now - last_) / double(freq_)), 0.0f, kMaxDt);
  last_ = now;
  if (soundDue_ && frame_ >= 1) {
    soundDue_ = false;
    audio_ = platform::SdlAudioDevice::open(scene_->audio().sampleRate);
  }
  // A paused game runs no frame and feeds the sound card nothing, so time and sound stop together.
  if (pause_.admit(*scene_, input_)) {
    scene_->Frame(dt);
    audio_->pump(scene_->audio(), dt);
  }

  const int w = window_->pixelWidth(), h = window_->pixelHeight();
  // What the player shares is the game, not the ad banner or prompt over it: the frame is drawn
  // once without them for the screenshot, then as shown.
  const std::vector<std::string> shots = device.takeCaptureRequests();
  if (!shots.empty()) {
    renderer_->draw(*scene_, nullptr, w, h);
    for (const std::string& path : shots) captureRequest(*renderer_, path);
  }
  renderer_->draw(*scene_, services_, w, h);
  ++frame_;
  for (const auto& [at, path] : options_.captures)
    if (std::max(at, 1) == frame_ && !capture(*renderer_, path)) failedCaptures_.push_back(path);
  window_->present();
  // Start-up is measured to this line (bench_launch), once the frame is really drawn: a driver
  // may only queue the work at the swap.
  if (frame_ == 1) {
    platform::GlRenderer::finish();
    platform::log().line("Window: first frame presented");
  }
  // Offscreen frames are not paced by a display: without this a long run queues every frame in
  // the driver and grows without bound.
  if (offscreen_) renderer_->throttle();
  return true;
}

void WindowLoop::waitForNextFrame() {
  // Sleep to the next frame's start rather than spin; offscreen runs go flat out.
  const int fps = scene_->time().targetFrameRate;
  if (offscreen_ || fps <= 0) return;
  const Uint64 period = freq_ / Uint64(fps);
  nextFrameAt_ += period;
  const Uint64 after = SDL_GetPerformanceCounter();
  if (nextFrameAt_ > after) {
    SDL_Delay(Uint32((nextFrameAt_ - after) * 1000 / freq_));
  } else if (after - nextFrameAt_ > period) {
    nextFrameAt_ = after;  // fell behind: do not rush to catch up
  }
}

int runWindowLoop(const WindowOptions& options, platform::Scene& scene, platform::Services* services,
                  std::function<void(InputState&)> extraInput, std::string* error) {
  auto loop = WindowLoop::open(options, scene, services, std::move(extraInput), error);
  return loop ? loop->play(error) : 1;
}

int WindowLoop::play(std::string* error) {
  while (step()) waitForNextFrame();
  if (failedCaptures_.empty()) return 0;
  if (error) *error = "could not write the capture " + failedCaptures_.front();
  return 1;
}
