// Cost of drawing the real game offscreen (software GL here) at the two phone sizes: a session
// several hundred frames into autoplay, beside the floor any frame pays (a clear and one
// full-screen textured quad) drawn in the same context, the time to the first presented frame, and
// the process's peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/game_session.h"
#include "levelflow/GlobalVariables.h"
#include "platform/audio/null_audio_device.h"
#include "platform/device/sdl/sdl_window.h"
#include "platform/render/gl/gl_quad_batch.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/gl/gl_texture_cache.h"
#include "platform/render/gl/offscreen_renderer.h"
#include "platform/scene/scene.h"
#include "world/CameraShake.h"

using namespace platform;

namespace {

// The whole game with autoplay at the controls, in a data folder of its own that goes with it.
class AutoplayedGame {
 public:
  AutoplayedGame(int width, int height, uint64_t seed = 1) {
    dir_ = std::filesystem::temp_directory_path() /
           ("splodge_bench_" + std::to_string(::getpid()) + "_" + std::to_string(width) + "x" + std::to_string(height));
    std::filesystem::remove_all(dir_);
    GlobalVariables::ResetToDefaults();
    CameraShake::shakeDuration = 0;
    SessionOptions o;
    o.dataDir = dir_.string();
    o.seed = seed;
    o.screenW = width;
    o.screenH = height;
    session_ = GameSession::create(o, error_);
    if (!session_) return;
    session_->mixer().sampleRate = 8000;  // sources still advance and end; the mixing stays cheap
    autoplay_ = std::make_unique<Autoplay>(*session_);
    session_->scene().setInputSource([this, width, height](InputState& in) {
      in.pointer = {width * 0.5f, height * 0.35f};
      autoplay_->apply(in);
    });
  }
  ~AutoplayedGame() {
    autoplay_.reset();
    session_.reset();
    std::filesystem::remove_all(dir_);
  }

  bool ok() const { return session_ != nullptr; }
  const std::string& error() const { return error_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      session_->scene().Frame(1.0f / 30.0f);
      audio_.pump(session_->mixer(), 1.0 / 30.0);
    }
  }
  Scene& scene() { return session_->scene(); }
  const Services* services() const { return &session_->services(); }

 private:
  std::filesystem::path dir_;
  std::string error_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<Autoplay> autoplay_;
  NullAudioDevice audio_;
};

// What a frame costs before it draws anything of its own: clear, one textured quad over the whole
// target, finish. Uses whatever context is current.
class FloorFrame {
 public:
  bool init(std::string* error) {
    if (!shaders_.load(error)) return false;
    batch_.init();
    auto tex = std::make_shared<Texture>("noise", 256, 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) tex->set(x, y, {x / 255.0f, y / 255.0f, 0.5f, 1});
    texture_ = textures_.get(tex);
    tex_ = tex;
    ready_ = true;
    return true;
  }
  ~FloorFrame() {
    if (!ready_) return;
    textures_.release();
    batch_.release();
    shaders_.unload();
  }
  void draw(int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glClearColor(0.9f, 0.8f, 0.85f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batch_.begin(shaders_.ui, w, h);
    batch_.setTexture(texture_);
    batch_.image({0, 0, float(w), float(h)}, {0, 0, 1, 1}, Rgba::white());
    batch_.end();
    glFinish();
  }

 private:
  GlShaders shaders_;
  GlQuadBatch batch_;
  GlTextureCache textures_;
  std::shared_ptr<Texture> tex_;
  GLuint texture_ = 0;
  bool ready_ = false;
};

}  // namespace

namespace {

double peakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Far enough into autoplay that the first level is done and bursts, hazards and splashes are about.
constexpr int kFramesIn = 400;

// One frame of the game as a player sees it (world, HUD, panels, banner), several hundred frames
// into autoplay; the game runs on between timed draws. floor_ms is the fill-rate floor measured in
// the same context at the same size, and x_floor the game's frame in multiples of it.
void BM_GameFrame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  OffscreenRenderer r(w, h);
  if (!r.ok()) {
    state.SkipWithError(r.error().c_str());
    return;
  }
  AutoplayedGame game(w, h);
  if (!game.ok()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  game.frames(kFramesIn);
  r.drawOnly(game.scene(), game.services());  // shader variants compiled, buffers uploaded

  std::vector<double> floor;
  {
    FloorFrame f;
    std::string error;
    if (!f.init(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    f.draw(w, h);
    for (int i = 0; i < 100; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      f.draw(w, h);
      floor.push_back(secondsSince(t0));
    }
  }

  std::vector<double> times;
  int maxCalls = 0;
  for (auto _ : state) {
    game.frames(1);
    const auto t0 = std::chrono::steady_clock::now();
    r.drawOnly(game.scene(), game.services());
    const double s = secondsSince(t0);
    state.SetIterationTime(s);
    times.push_back(s);
    maxCalls = std::max(maxCalls, r.renderer().lastDrawCalls());
  }
  const double floorMs = median(floor) * 1000;
  state.counters["median_ms"] = median(times) * 1000;
  state.counters["floor_ms"] = floorMs;
  state.counters["x_floor"] = floorMs > 0 ? median(times) * 1000 / floorMs : 0;
  state.counters["max_draw_calls"] = maxCalls;
  state.counters["level"] = GlobalVariables::level;
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_GameFrame)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor on its own, in a context of its own.
void BM_FillRateFloor(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  OffscreenRenderer r(w, h);  // only for its context
  if (!r.ok()) {
    state.SkipWithError(r.error().c_str());
    return;
  }
  FloorFrame f;
  std::string error;
  if (!f.init(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  f.draw(w, h);
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    f.draw(w, h);
    const double s = secondsSince(t0);
    state.SetIterationTime(s);
    times.push_back(s);
  }
  state.counters["median_ms"] = median(times) * 1000;
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_FillRateFloor)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

// From nothing to the first frame on screen: window and context, renderer (shaders, font atlas),
// the game session (settings, services, sounds, the scene built), one frame run, drawn and presented.
// The counters split the time into those three parts.
void BM_TimeToFirstFrame(benchmark::State& state) {
  std::vector<double> context, session, frame;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    OffscreenRenderer r(540, 960);
    if (!r.ok()) {
      state.SkipWithError(r.error().c_str());
      return;
    }
    const auto t1 = std::chrono::steady_clock::now();
    AutoplayedGame game(540, 960);
    if (!game.ok()) {
      state.SkipWithError(game.error().c_str());
      return;
    }
    const auto t2 = std::chrono::steady_clock::now();
    game.frames(1);
    r.drawOnly(game.scene(), game.services());
    r.window().present();
    state.SetIterationTime(secondsSince(t0));
    context.push_back(std::chrono::duration<double>(t1 - t0).count());
    session.push_back(std::chrono::duration<double>(t2 - t1).count());
    frame.push_back(secondsSince(t2));
  }
  state.counters["context_ms"] = median(context) * 1000;
  state.counters["session_ms"] = median(session) * 1000;
  state.counters["first_frame_ms"] = median(frame) * 1000;
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_TimeToFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
