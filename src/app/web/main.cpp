// The web build's entry. In a page: the game in the canvas, its frames driven by the browser's
// animation frames through the same WindowLoop::step() as the desktop. Under node: the desktop's
// command line, so `node splodge-pop.js --headless ...` plays the very same game.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/window_run.h"
#include "platform/core/event_sink.h"
#include "platform/core/log.h"
#include "platform/core/text_out.h"
#include "platform/device/sdl/sdl_device_bridge.h"
#include "platform/device/sdl/sdl_window.h"
#include "platform/render/dynamic_resolution.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/web/web_page.h"
#include "platform/web/web_share_sheet.h"

namespace {

// A shared screenshot needs to be recognisable, not sharp: a modest picture encodes quickly.
constexpr int kScreenshotMaxSide = 960;
constexpr int kVibrateMs = 120;  // as long as the desktop's rumble
// Animation frames arrive with a little jitter: a frame due within this many ms plays now.
constexpr double kFrameSlackMs = 2.0;

// Hooks for the browser test alone, given as `test-` page parameters (?test-fixed-step); a
// player's page has none, and the native command line knows none of them.
struct TestHooks {
  // One frame of exactly 1/30 s per animation frame, on the virtual wall clock: with a seed every
  // load plays the same game frame for frame (autoplay's perfect bursts land on the same frames,
  // as in a headless run), and it never waits for the clock.
  bool fixedStep = false;
  // Autoplay hands the game over at the first panel that offers Share, so that a real tap on that
  // Share shares what the run captured.
  bool handOver = false;
  // The canvas at this many pixels per CSS pixel (at most the device's), whatever the frame times:
  // checks of the canvas's size and of what is drawn where do not depend on the machine's load.
  double pixelRatio = 0;

  // Takes the hooks out of the arguments before they are read as the command line.
  static TestHooks take(std::vector<std::string>& args) {
    TestHooks h;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--test-fixed-step") {
        h.fixedStep = true;
      } else if (args[i] == "--test-hand-over") {
        h.handOver = true;
      } else if (args[i] == "--test-pixel-ratio" && i + 1 < args.size()) {
        h.pixelRatio = std::max(0.0, std::atof(args[++i].c_str()));
      } else {
        rest.push_back(args[i]);
      }
    }
    args = std::move(rest);
    return h;
  }
};

struct WebGame {
  std::unique_ptr<WindowRun> run;
  std::unique_ptr<WindowLoop> loop;
  TestHooks hooks;
  double nextFrameAt = 0;
  bool paused = false;
  bool shown = false;

  // The backing store follows the real frame times; none when a test pins it.
  std::optional<platform::DynamicResolution> resolution;
  double deviceRatio = 1, frameMs = 1000.0 / 30;
  double lastPlayedAt = 0;  // 0: no frame played since the start or a pause
  // How long the last played frame held the loop up: the browser sends the next animation frame
  // only once it has drawn it.
  double holdUp = 0;
  bool holdUpKnown = false;

  void animationFrame(double now) {
    if (lastPlayedAt > 0 && !holdUpKnown) {
      holdUp = now - lastPlayedAt;
      holdUpKnown = true;
    }
  }
  void playing(double now) {
    if (resolution) {
      const double device = platform::web::deviceRatio();
      if (device != deviceRatio) {
        // The page was zoomed or moved to another screen: the steps start from the new top, at
        // what was drawn so far.
        deviceRatio = device;
        resolution.emplace(device, resolution->ratio(), frameMs);
        platform::web::setPixelRatio(resolution->ratio());
      } else if (lastPlayedAt > 0 && resolution->played(now, now - lastPlayedAt, holdUp)) {
        platform::web::setPixelRatio(resolution->ratio());
      }
    }
    lastPlayedAt = now;
    holdUpKnown = false;
  }
};

// A level-complete or failure panel is up with its Share button.
bool panelOffersShare(GameSession& session) {
  for (const platform::Button* b : session.scene().ui().activeButtons()) {
    const std::string& name = b->gameObject()->name;
    if (name == "DeathShareButton" || name == "LevelCompleteShareButton") return true;
  }
  return false;
}

// Lives as long as the page: the browser's main loop never returns to main().
WebGame& game() {
  static WebGame g;
  return g;
}

void onAnimationFrame(void* arg) {
  WebGame& g = *static_cast<WebGame*>(arg);
  // A hidden tab gets no animation frames in most browsers; where it still does, the game waits.
  if (platform::web::pageHidden()) {
    g.paused = true;
    return;
  }
  const double now = emscripten_get_now();
  if (g.paused) {
    g.paused = false;
    g.loop->restartClock();
    g.nextFrameAt = now;
    g.lastPlayedAt = 0;
    if (g.resolution) g.resolution->restart(now);
  }
  g.animationFrame(now);
  // The display may refresh at 60, 90 or 120 Hz; the game plays at its own rate.
  const int fps = std::max(1, g.run->session().scene().time().targetFrameRate);
  const double period = 1000.0 / fps;
  if (!g.hooks.fixedStep) {
    if (now + kFrameSlackMs < g.nextFrameAt) return;
    g.nextFrameAt += period;
    if (now - g.nextFrameAt > period) g.nextFrameAt = now;  // fell behind: do not rush to catch up
  }
  g.playing(now);

  if (auto safe = platform::web::safeAreaChange()) g.run->session().device().setSafeArea(*safe);
  if (!g.loop->step()) {
    emscripten_cancel_main_loop();
    return;
  }
  if (!g.shown) {
    g.shown = true;
    platform::web::firstFrameShown();
    // Made in the browser's next tasks, the frame shown first: no sound can play before a tap.
    g.run->session().makeEffectsLater();
  }
}

// The canvas's size in backing pixels as the page lays it out (at the chosen pixel ratio), so the
// scene starts at its real size.
void canvasSize(int& w, int& h) {
  double cssW = 0, cssH = 0;
  if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssW < 16 || cssH < 16)
    return;
  const double ratio = emscripten_get_device_pixel_ratio();
  w = int(cssW * ratio);
  h = int(cssH * ratio);
}

int runPage(int argc, char** argv) {
  platform::web::mark("main");
  std::vector<std::string> args(argv + 1, argv + argc);
  const TestHooks hooks = TestHooks::take(args);
  CommandLine c;
  platform::FileOut out(stdout), err(stderr);
  if (int rc = parseCommandLine(args, c, out, err); rc >= 0) return rc;
  if (c.mode != CommandLine::Mode::Window) return runCommandLine(argc, argv, out, err);
  if (c.headless.dataDir.empty()) c.headless.dataDir = "/data";  // IndexedDB, loaded before main()
  const std::string renderer = platform::web::webglRenderer();
  const bool software = platform::SdlWindow::isSoftwareRenderer(renderer);
  const double deviceRatio = platform::web::deviceRatio();
  // A software renderer pays for every pixel on the CPU: it starts at one canvas pixel per CSS
  // pixel and goes up from there if the frames leave room, rather than stutter at first.
  const double startRatio = hooks.pixelRatio > 0 ? hooks.pixelRatio : software ? 1.0 : deviceRatio;
  platform::web::setPixelRatio(std::min(startRatio, deviceRatio));
  canvasSize(c.winW, c.winH);

  WebGame& g = game();
  g.hooks = hooks;
  std::string error;
  g.run = WindowRun::create(c, error);
  if (!g.run) {
    platform::web::showFailure(error);
    return 2;
  }
  platform::web::mark("session");
  platform::log().toStderr(true);  // the browser's console is the log
  GameSession& session = g.run->session();
  session.services().share = std::make_unique<platform::WebShareSheet>();
  WindowOptions wo = windowOptions(c);
  wo.fixedStep = hooks.fixedStep;
  wo.soundAfterFirstFrame = true;
  wo.msaa = session.settings().get("render.msaa", "auto");
  // A canvas keeps the first context it was given, so the window cannot be made again with
  // multisampling once its renderer is known, as on the desktop: a context of the page's own is
  // asked first.
  if (wo.msaa == "auto") {
    wo.msaa = software ? "off" : "4";
    platform::log().debug("Renderer: " + renderer + ", multisampling " + wo.msaa);
  }
  std::function<void(platform::InputState&)> input = g.run->input();
  if (hooks.handOver)
    input = [&g, input = std::move(input)](platform::InputState& in) {
      if (panelOffersShare(g.run->session())) g.run->stopAutoplay();
      input(in);
    };
  g.loop = WindowLoop::open(wo, session.scene(), &session.services(), std::move(input), &error);
  if (!g.loop) {
    platform::web::showFailure(error);
    return 1;
  }
  platform::web::mark("window");
  g.loop->captureRequest = [](platform::GlRenderer&, const std::string& path) {
    platform::web::captureCanvas(path, kScreenshotMaxSide);
  };
  platform::Device& device = session.device();
  device.vibrateHook = [] { platform::web::vibrate(kVibrateMs); };
  device.openUrlHook = [](const std::string& url) {
    if (platform::SdlDeviceBridge::isWebUrl(url))
      platform::web::openUrl(url);
    else
      platform::log().line("OpenURL: refused \"" + url + "\" (only http and https addresses are opened)");
  };
  if (hooks.pixelRatio <= 0) {
    g.deviceRatio = deviceRatio;
    g.frameMs = 1000.0 / std::max(1, session.scene().time().targetFrameRate);
    g.resolution.emplace(deviceRatio, startRatio, g.frameMs);
  }
  g.nextFrameAt = emscripten_get_now();
  // The first frame is drawn now, as the desktop draws its first at once, rather than at the next
  // animation frame: the browser shows it with its next frame either way.
  onAnimationFrame(&g);
  emscripten_set_main_loop_arg(onAnimationFrame, &g, 0, true);
  return 0;
}

}  // namespace

// Frames played so far, for the page's benchmark.
extern "C" EMSCRIPTEN_KEEPALIVE int splodge_web_frames_played() { return game().loop ? game().loop->frame() : 0; }

int main(int argc, char** argv) {
  if (!platform::web::runningUnderNode()) return runPage(argc, argv);
  platform::FileOut out(stdout), err(stderr);
  const int rc = runCommandLine(argc, argv, out, err);
  out.flush();
  emscripten_force_exit(rc);
  return rc;
}
