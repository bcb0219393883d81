// Memory of a long offscreen run through the real window loop (autoplay at the controls): the
// resident size after the first second and after the whole run, and the growth between them.
// Without a display to pace it, a loop that never waits for the rasterizer grows by hundreds of
// MiB per thousand frames; a paced one stays within a few MiB of its first second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/autoplay.h"
#include "app/game_session.h"
#include "app/sdl/window_loop.h"

namespace {

double residentMb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_OffscreenRunMemory(benchmark::State& state) {
  const int frames = int(state.range(0));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("splodge_bench_memory_" + std::to_string(::getpid()));
  double first = 0, last = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    SessionOptions o;
    o.dataDir = dir.string();
    o.screenW = 540;
    o.screenH = 960;
    std::string error;
    auto session = GameSession::create(o, error);
    if (!session) {
      state.SkipWithError(error.c_str());
      break;
    }
    Autoplay autoplay(*session);
    WindowOptions wo;
    wo.offscreen = true;
    wo.frames = frames;
    auto loop = WindowLoop::open(wo, session->scene(), &session->services(),
                                 [&autoplay](platform::InputState& in) { autoplay.apply(in); });
    if (!loop) {
      state.SkipWithError("no offscreen window or renderer");
      break;
    }
    while (loop->step())
      if (loop->frame() == 30) first = residentMb();
    last = residentMb();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  state.counters["rss_first_second_mb"] = first;
  state.counters["rss_end_mb"] = last;
  state.counters["rss_growth_mb"] = last - first;
}
BENCHMARK(BM_OffscreenRunMemory)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
