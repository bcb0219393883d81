#include "app/sdl/window_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

#include "platform/input/pause_control.h"
#include "platform/audio/audio_device.h"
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

constexpr float kOffscreenDt = 1.0f / 30.0f;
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

void capture(platform::GlRenderer& renderer, const std::string& path) {
  if (!renderer.captureToPng(path)) platform::log().line("Capture: could not write " + path);
}

}  // namespace

int runWindowLoop(const WindowOptions& options, platform::Scene& scene, platform::Services* services,
                  std::function<void(InputState&)> extraInput) {
  platform::SdlWindow::Options wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.fullscreen = options.fullscreen;
  wo.offscreen = options.offscreen;
  std::string error;
  auto window = platform::SdlWindow::open(wo, &error);
  if (!window) {
    platform::log().line("Window: " + error);
    return 1;
  }
  const bool offscreen = options.offscreen || window->offscreen();
  platform::Device& device = scene.device();
  window->attach(&device);
  platform::SdlDeviceBridge bridge(device, !offscreen);
  auto renderer = platform::GlRenderer::create(&error);
  if (!renderer) {
    platform::log().line("Renderer: " + error);
    return 1;
  }
  platform::log().line("Renderer: " + platform::GlRenderer::contextDescription() + " (" + window->driver() + ")");
  // Offscreen runs are for looking, not listening: no sound card is opened for them.
  std::unique_ptr<platform::AudioDevice> audio =
      offscreen ? std::unique_ptr<platform::AudioDevice>(std::make_unique<platform::NullAudioDevice>())
                : platform::SdlAudioDevice::open(scene.audio().sampleRate);
  if (!offscreen) device.useRealClock();
  // A share on the desktop puts its text on the clipboard (offscreen runs have no desktop to share to).
  if (services && !offscreen)
    if (auto* sheet = dynamic_cast<platform::DesktopShareSheet*>(services->share.get()))
      sheet->clipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };

  if (options.frames == 0) return 0;

  InputState input;       // carries the held state and pointer from frame to frame
  InputState frameInput;  // what the game gets this frame, less presses taken by the overlays
  platform::ServiceOverlayLayout layout{};
  // Autoplay and scripted presses run inside the frame, as in the headless loop: they read the
  // frame's own number (autoplay times its drops by it), so both loops play the same game.
  scene.setInputSource([&](InputState& in) {
    if (extraInput) extraInput(input);
    frameInput = input;
    routeServicePresses(services, layout, frameInput);
    in = frameInput;
  });

  platform::PauseControl pause;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  Uint64 nextFrameAt = last;
  int frame = 0;
  for (;;) {
    window->pollInput(input);
    if (input.quit) break;
    layout = platform::ServiceOverlayLayout::compute(window->pixelWidth(), window->pixelHeight(), device.safeArea());

    if (input.fullscreenKeyDown) window->toggleFullscreen();

    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = offscreen ? kOffscreenDt : std::clamp(float(double(now - last) / double(freq)), 0.0f, kMaxDt);
    last = now;
    // A paused game runs no frame and feeds the sound card nothing, so time and sound stop together.
    if (pause.admit(scene, input)) {
      scene.Frame(dt);
      audio->pump(scene.audio(), dt);
    }

    renderer->draw(scene, services, window->pixelWidth(), window->pixelHeight());
    ++frame;
    for (const std::string& path : device.takeCaptureRequests()) capture(*renderer, path);
    for (const auto& [at, path] : options.captures)
      if (std::max(at, 1) == frame) capture(*renderer, path);
    window->present();
    if (options.frames >= 0 && frame >= options.frames) break;

    // Sleep to the next frame's start rather than spin; offscreen runs go flat out.
    const int fps = scene.time().targetFrameRate;
    if (!offscreen && fps > 0) {
      const Uint64 period = freq / Uint64(fps);
      nextFrameAt += period;
      const Uint64 after = SDL_GetPerformanceCounter();
      if (nextFrameAt > after) {
        SDL_Delay(Uint32((nextFrameAt - after) * 1000 / freq));
      } else if (after - nextFrameAt > period) {
        nextFrameAt = after;  // fell behind: do not rush to catch up
      }
    }
  }
  scene.setInputSource(nullptr);
  return 0;
}
