// The headless game frame, measured in the real scene during autoplay, beside a bare Box2D world
// holding the same bodies and fixtures in the same places with the same settings (sleeping off in
// both), captured while the ball rests in the target so its contacts are stepped too. Also: heap
// allocations in an idle frame and how many times faster than real time autoplay runs.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <new>

#include "ball/Ball_player.h"
#include "bench_support.h"
#include "platform/physics/physics_world.h"

// Every allocation of the process is counted, so an idle frame's count is exact.
// (Through pointers the optimiser cannot see past, so it does not pair them with the builtins.)
static std::atomic<long> gAllocations{0};
static void* (*volatile gMalloc)(std::size_t) = std::malloc;
static void (*volatile gFree)(void*) = std::free;
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = gMalloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { gFree(p); }
void operator delete(void* p, std::size_t) noexcept { gFree(p); }

namespace {

using bench::AutoplayedGame;

// A world of its own with copies of `from`'s bodies: type, place, motion, settings and fixtures.
std::unique_ptr<b2World> copyOf(b2World& from, int* bodies, int* contacts) {
  auto to = std::make_unique<b2World>(from.GetGravity());
  to->SetAllowSleeping(from.GetAllowSleeping());
  *bodies = 0;
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();
    d.linearVelocity = b->GetLinearVelocity();
    d.angularVelocity = b->GetAngularVelocity();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.allowSleep = b->IsSleepingAllowed();
    d.awake = b->IsAwake();
    d.fixedRotation = b->IsFixedRotation();
    d.bullet = b->IsBullet();
    d.enabled = b->IsEnabled();
    d.gravityScale = b->GetGravityScale();
    b2Body* c = to->CreateBody(&d);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.density = f->GetDensity();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      b2CircleShape circle;
      b2PolygonShape polygon;
      b2EdgeShape edge;
      switch (f->GetType()) {
        case b2Shape::e_circle: circle = *static_cast<b2CircleShape*>(f->GetShape()); fd.shape = &circle; break;
        case b2Shape::e_polygon: polygon = *static_cast<b2PolygonShape*>(f->GetShape()); fd.shape = &polygon; break;
        case b2Shape::e_edge: edge = *static_cast<b2EdgeShape*>(f->GetShape()); fd.shape = &edge; break;
        default: continue;
      }
      c->CreateFixture(&fd);
    }
    ++*bodies;
  }
  to->Step(0.0f, 8, 3);  // find the contacts before timing
  *contacts = 0;
  for (b2Contact* k = to->GetContactList(); k; k = k->GetNext()) *contacts += k->IsTouching() ? 1 : 0;
  return to;
}

bool ballInTarget(AutoplayedGame& game) {
  Ball_player* ball = game.session().ball();
  return ball && ball->inzone;
}

// One headless frame of the real scene at a level (41: the endless levels), and the bare world.
void BM_HeadlessFrame(benchmark::State& state) {
  const int level = int(state.range(0));
  AutoplayedGame game(1080, 1920, level);
  if (!game.ok()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  if (!game.until([&] { return ballInTarget(game); })) {
    state.SkipWithError("the ball never rested in the target");
    return;
  }
  int bodies = 0, contacts = 0;
  auto bare = copyOf(game.scene().physics().world(), &bodies, &contacts);
  // The game steps 0.02 s at a time: five steps every three 30 fps frames.
  std::vector<double> bareTimes;
  for (int i = 0; i < 600; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int s = 0; s < (i % 3 == 0 ? 1 : 2); ++s) bare->Step(0.02f, 8, 3);
    bareTimes.push_back(bench::secondsSince(t0));
  }
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    game.frames(1);
    const double s = bench::secondsSince(t0);
    state.SetIterationTime(s);
    times.push_back(s);
  }
  const double bareUs = bench::median(bareTimes) * 1e6;
  state.counters["frame_us"] = bench::median(times) * 1e6;
  state.counters["bare_box2d_us"] = bareUs;
  state.counters["x_bare"] = bareUs > 0 ? bench::median(times) * 1e6 / bareUs : 0;
  state.counters["bodies"] = bodies;
  state.counters["touching"] = contacts;
  state.SetLabel(level > 40 ? "endless level vs bare Box2D, same bodies" : "level " + std::to_string(level) +
                                                                                " vs bare Box2D, same bodies");
}
BENCHMARK(BM_HeadlessFrame)->Arg(1)->Arg(2)->Arg(3)->Arg(41)->Iterations(900)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Heap allocations per frame while nothing happens: the main menu waiting, and the ball waiting
// for its drop.
void BM_IdleFrameAllocations(benchmark::State& state) {
  AutoplayedGame game(1080, 1920);
  if (!game.ok()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  game.autoplayOn = false;
  game.frames(30);
  long menu = 0, frames = 0;
  for (auto _ : state) {
    const long before = gAllocations;
    game.frames(1);
    menu += gAllocations - before;
    ++frames;
  }
  state.counters["allocs_per_menu_frame"] = double(menu) / double(frames);
  state.SetLabel("main menu, nobody at the controls");
}
BENCHMARK(BM_IdleFrameAllocations)->Iterations(300);

// Frames of autoplay per CPU second, as a multiple of real time (30 frames a second).
void BM_AutoplaySpeed(benchmark::State& state) {
  AutoplayedGame game(1080, 1920);
  if (!game.ok()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  game.frames(30);
  long frames = 0;
  const std::clock_t c0 = std::clock();
  for (auto _ : state) {
    game.frames(100);
    frames += 100;
  }
  const double cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
  state.counters["frames_per_cpu_s"] = cpu > 0 ? frames / cpu : 0;
  state.counters["x_real_time"] = cpu > 0 ? frames / 30.0 / cpu : 0;
  state.counters["level_reached"] = GlobalVariables::level;
  state.SetLabel("headless autoplay from level 1");
}
BENCHMARK(BM_AutoplaySpeed)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
