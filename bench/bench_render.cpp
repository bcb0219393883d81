// What a drawn frame of the real game costs at the two phone sizes, offscreen, with the
// multisampling a window on this renderer chooses: a play frame during autoplay, the failure
// panel under a full-screen ad, and the level select; each beside the trivial floor of the same
// context and size (a clear and one full-screen textured quad through a minimal shader).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "floor/floor_quad.h"
#include "platform/device/sdl/sdl_window.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/offscreen_renderer.h"
#include "platform/services/services.h"

using namespace platform;

namespace {

// The multisampling a window would get here: none on a software rasteriser, 4x on a GPU.
int windowSamples() {
  static const int samples = [] {
    OffscreenRenderer probe(64, 64);
    return probe.ok() && !probe.window().softwareRenderer() ? 4 : 0;
  }();
  return samples;
}

// A clear and one textured quad over the whole target, through the simplest program there is.
class FloorFrame {
 public:
  bool init() {
    quad_ = makeFloorQuad();
    return quad_.linked;
  }
  ~FloorFrame() { deleteFloorQuad(quad_); }
  void draw(int w, int h) {
    glViewport(0, 0, w, h);
    glClearColor(0.9f, 0.8f, 0.85f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFloorQuad(quad_);
    glFinish();
  }

 private:
  FloorQuad quad_;
};

enum Screen { kPlay, kPanelAndAd, kLevelSelect };

// Brings the game to the screen to draw; false if it never got there.
bool reach(bench::AutoplayedGame& game, Screen screen) {
  switch (screen) {
    case kPlay:
      game.frames(400);  // the first level done: bursts, hazards and splashes about
      return true;
    case kPanelAndAd:
      // A press at the wrong moment fails the level; autoplay then asks for the ad continue.
      game.pressAt = 380;
      return game.until([&] {
        const Services* s = game.services();
        return s->ads && s->ads->overlay().visible && game.shown("Death_panel");
      });
    case kLevelSelect:
      if (!game.until([&] { return game.shown("LevelMenu") != nullptr; })) return false;
      game.autoplayOn = false;  // stay on it
      return true;
  }
  return false;
}

void BM_Frame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const auto screen = Screen(state.range(2));
  OffscreenRenderer r(w, h, windowSamples());
  if (!r.ok()) {
    state.SkipWithError(r.error().c_str());
    return;
  }
  bench::AutoplayedGame game(w, h);
  if (!game.ok() || !reach(game, screen)) {
    state.SkipWithError(game.ok() ? "the screen to draw never showed" : game.error().c_str());
    return;
  }
  r.drawOnly(game.scene(), game.services());  // textures uploaded, programs used once
  std::vector<double> floor;
  {
    FloorFrame f;
    if (!f.init()) {
      state.SkipWithError("the floor's program does not link");
      return;
    }
    f.draw(w, h);
    for (int i = 0; i < 60; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      f.draw(w, h);
      floor.push_back(bench::secondsSince(t0));
    }
  }
  std::vector<double> times;
  int calls = 0;
  for (auto _ : state) {
    if (screen == kPlay) game.frames(1);
    const auto t0 = std::chrono::steady_clock::now();
    r.drawOnly(game.scene(), game.services());
    const double s = bench::secondsSince(t0);
    state.SetIterationTime(s);
    times.push_back(s);
    calls = std::max(calls, r.renderer().lastDrawCalls());
  }
  const double floorMs = bench::median(floor) * 1000;
  state.counters["frame_ms"] = bench::median(times) * 1000;
  state.counters["floor_ms"] = floorMs;
  state.counters["x_floor"] = floorMs > 0 ? bench::median(times) * 1000 / floorMs : 0;
  state.counters["draw_calls"] = calls;
  state.counters["msaa"] = r.window().samples();
  const char* names[] = {"play", "failure panel + ad", "level select"};
  state.SetLabel(std::string(names[screen]) + " vs clear + one textured quad");
}
BENCHMARK(BM_Frame)
    ->ArgsProduct({{540}, {960}, {kPlay, kPanelAndAd, kLevelSelect}})
    ->ArgsProduct({{1080}, {1920}, {kPlay, kPanelAndAd, kLevelSelect}})
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
