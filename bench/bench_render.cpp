// Cost of drawing a game-like frame offscreen (software GL here) at the two phone sizes, beside the
// floor any frame pays (a clear and one full-screen textured quad), the time to the first
// presented frame, and the process's peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/device/sdl/sdl_window.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/gl/gl_quad_batch.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/gl/gl_texture_cache.h"
#include "platform/render/gl/offscreen_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/behaviour.h"
#include "platform/testing/headless_rig.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using namespace platform;

namespace {

// Keeps the jelly moving so its blend shapes are rebuilt every frame, as during a melt.
class Wobble : public Cloneable<Wobble, Behaviour> {
 public:
  SkinnedMeshRenderer* skin = nullptr;
  float t = 0;
  void Update() override {
    t += 0.1f;
    if (skin) skin->SetBlendShapeWeight(0, 50 + 50 * std::sin(t));
    transform().Rotate(0, 2, 0);
  }
};

MaterialPtr mat(ShaderKind k, Rgba c, Rgba e = {0, 0, 0, 1}) {
  auto m = std::make_shared<Material>("bench", k);
  m->setColor(c);
  m->SetColor("_EmissionColor", e);
  return m;
}

GameObject* meshObject(Scene& s, MeshPtr mesh, MaterialPtr m, Vec3 at, Vec3 scale) {
  auto* go = s.CreateObject("mesh");
  go->transform.localPosition = at;
  go->transform.localScale = scale;
  go->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
  return go;
}

GameObject* uiElement(Scene& s, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto* go = s.CreateObject("ui", parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return go;
}

}  // namespace

// The scene every frame benchmark draws: shaft walls, a wobbling see-through jelly cube, the ball,
// a hazard row, two particle bursts, a star sprite and the HUD (score, level, progress, a button).
void buildBenchScene(Scene& s) {
  auto* cam = s.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform.localPosition = {0, 0, -10};
  Environment& env = s.environment();
  env.fogColor = {0.98f, 0.78f, 0.86f, 1};
  env.fogStart = 12;
  env.fogEnd = 40;

  auto wall = mat(ShaderKind::Lit, {0.95f, 0.55f, 0.7f, 1});
  for (int i = 0; i < 8; ++i) {
    meshObject(s, Mesh::cube(), wall, {-3.4f, -9.0f + i * 3.0f, 2}, {1.2f, 2.6f, 3});
    meshObject(s, Mesh::cube(), wall, {3.4f, -9.0f + i * 3.0f, 2}, {1.2f, 2.6f, 3});
  }
  meshObject(s, Mesh::cube(), mat(ShaderKind::Lit, {1, 0.8f, 0.88f, 1}), {0, 0, 14}, {14, 40, 1});

  auto cubeMesh = Mesh::cube(8);
  BlendShape melt{"melt", {}};
  for (const Vec3& p : cubeMesh->positions) {
    const float up = p.y + 0.5f;
    melt.deltas.push_back({p.x * 0.35f * up, -0.45f * up * up, p.z * 0.35f * up});
  }
  cubeMesh->blendShapes.push_back(melt);
  auto* cube = s.CreateObject("cube");
  cube->transform.localPosition = {0, -2.2f, 0};
  cube->transform.localScale = {2.2f, 2.2f, 2.2f};
  auto jellyMat = mat(ShaderKind::Jelly, {0.35f, 0.85f, 0.3f, 0.9f}, {0.1f, 0.35f, 0.05f, 1});
  jellyMat->transparent = true;
  auto* wobble = cube->AddComponent<Wobble>();
  wobble->skin = cube->AddComponent<SkinnedMeshRenderer>(cubeMesh, jellyMat);

  meshObject(s, Mesh::sphere(24, 36), mat(ShaderKind::Jelly, {1, 0.3f, 0.45f, 1}, {0.3f, 0.05f, 0.1f, 1}),
             {0.3f, 2.2f, 0}, {1.1f, 1.1f, 1.1f});
  for (int i = 0; i < 5; ++i)
    meshObject(s, Mesh::cube(), mat(ShaderKind::Lit, {0.3f, 0.3f, 0.45f, 1}), {-2.0f + i, 0.6f, 0}, {0.7f, 0.25f, 0.25f});

  for (int k = 0; k < 2; ++k) {
    auto* go = s.CreateObject("splash");
    go->transform.localPosition = {k ? 1.4f : -1.2f, k ? -0.6f : -3.5f, -0.5f};
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startColor = k ? Rgba{0.45f, 0.95f, 0.35f, 1} : Rgba{1, 0.85f, 0.4f, 1};
    ps->startSize = {0.2f, 0.5f};
    ps->startLifetime = {100, 100};
    ps->startSpeed = {0.2f, 0.6f};
    ps->bursts.push_back({0, 120});
  }
  auto* star = s.CreateObject("star");
  star->transform.localPosition = {-1.2f, 3.6f, 0};
  star->AddComponent<SpriteRenderer>()->color = {1, 0.85f, 0.2f, 1};

  auto* canvasGo = s.CreateObject("Canvas");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<RectTransform>();
  auto* score = uiElement(s, canvasGo, {0.5f, 1}, {0, -170}, {900, 160})->AddComponent<Text>();
  score->text = "128";
  score->fontSize = 130;
  auto* level = uiElement(s, canvasGo, {0.5f, 1}, {0, -300}, {900, 90})->AddComponent<Text>();
  level->text = "LEVEL 7";
  level->fontSize = 56;
  uiElement(s, canvasGo, {0.5f, 1}, {0, -380}, {640, 34})->AddComponent<Slider>()->setValue(0.6f);
  auto* button = uiElement(s, canvasGo, {1, 1}, {-110, -110}, {140, 140})->AddComponent<Image>();
  button->cornerRadius = 40;
}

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

void BM_SceneFrame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  OffscreenRenderer r(w, h);
  if (!r.ok()) {
    state.SkipWithError(r.error().c_str());
    return;
  }
  HeadlessRig rig(1, w, h);
  rig.scene.Load(buildBenchScene);
  rig.frames(3);
  r.drawOnly(rig.scene, nullptr);  // shader variants compiled, buffers uploaded
  std::vector<double> times;
  for (auto _ : state) {
    rig.scene.Frame(1.0f / 30.0f);
    const auto t0 = std::chrono::steady_clock::now();
    r.drawOnly(rig.scene, nullptr);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    times.push_back(s);
  }
  state.counters["median_ms"] = median(times) * 1000;
  state.counters["draw_calls"] = r.renderer().lastDrawCalls();
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_SceneFrame)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

// What a frame costs before it draws anything of its own: clear, one textured quad over the whole
// target, finish.
void BM_FillRateFloor(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  OffscreenRenderer r(w, h);  // only for its context
  if (!r.ok()) {
    state.SkipWithError(r.error().c_str());
    return;
  }
  GlShaders shaders;
  std::string error;
  if (!shaders.load(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  GlQuadBatch batch;
  batch.init();
  GlTextureCache textures;
  auto tex = std::make_shared<Texture>("noise", 256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) tex->set(x, y, {x / 255.0f, y / 255.0f, 0.5f, 1});
  const GLuint id = textures.get(tex);
  auto frame = [&] {
    glViewport(0, 0, w, h);
    glClearColor(0.9f, 0.8f, 0.85f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batch.begin(shaders.ui, w, h);
    batch.setTexture(id);
    batch.image({0, 0, float(w), float(h)}, {0, 0, 1, 1}, Rgba::white());
    batch.end();
    glFinish();
  };
  frame();
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    times.push_back(s);
  }
  textures.release();
  batch.release();
  shaders.unload();
  state.counters["median_ms"] = median(times) * 1000;
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_FillRateFloor)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

// From nothing to the first frame on screen: window and context, renderer (shaders, font atlas),
// the scene built, one frame drawn and presented.
void BM_TimeToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    OffscreenRenderer r(540, 960);
    if (!r.ok()) {
      state.SkipWithError(r.error().c_str());
      return;
    }
    HeadlessRig rig(1, 540, 960);
    rig.scene.Load(buildBenchScene);
    rig.frames(1);
    r.drawOnly(rig.scene, nullptr);
    r.window().present();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_TimeToFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
