// Start-up, memory and size, each run as separate processes: from launch (fork/exec) to the first
// presented frame, beside a bare SDL + GLES program that opens the same kind of window and
// presents one frame, and beside the same program drawing one textured quad through the simplest
// shader (what the driver alone costs a program that draws anything), with a cold (empty) and a
// warm shader cache; the peak memory of each
// configuration in a process of its own beside the bare program's (a window's with a warm and a
// cold shader cache); the stripped binary's size and the web bundle's when there is a web build.
// Windows are offscreen when there is no display.
//   bench_launch [GAME]   GAME: another build of the game to measure (say, the one before a change)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Run {
  double firstFrameMs = -1;  // -1: never said so
  double peakMiB = 0;
  int status = -1;
};

// Runs `argv` with `env` added; times launch to the line "first frame presented" on its stderr.
Run runChild(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return {};
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], 2);
    close(pipeFd[0]);
    close(pipeFd[1]);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(pipeFd[1]);
  Run run;
  std::string seen;
  char buf[4096];
  for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) {
    seen.append(buf, size_t(n));
    if (run.firstFrameMs < 0 && seen.find("first frame presented") != std::string::npos)
      run.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  close(pipeFd[0]);
  rusage u{};
  wait4(pid, &run.status, 0, &u);
  run.peakMiB = double(u.ru_maxrss) / 1024.0;
  return run;
}

// The driver's shader cache in `dir`.
std::vector<std::string> withShaderCache(std::vector<std::string> env, const std::string& dir) {
  env.push_back("MESA_SHADER_CACHE_DIR=" + dir);
  return env;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

long fileSize(const fs::path& p) {
  std::error_code ec;
  const auto n = fs::file_size(p, ec);
  return ec ? -1 : long(n);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string game = argc > 1 ? argv[1] : SPLODGE_BINARY, floorProgram = SPLODGE_FLOOR_BINARY;
  const fs::path scratch = fs::temp_directory_path() / ("splodge_launch_" + std::to_string(getpid()));
  fs::create_directories(scratch);
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  std::vector<std::string> common = {"SPLODGE_LOG_STDERR=1", "SDL_AUDIODRIVER=dummy"};
  if (!display) common.push_back("SDL_VIDEODRIVER=offscreen");
  const std::string dataDir = (scratch / "data").string();
  const std::vector<std::string> gameArgs = display ? std::vector<std::string>{game, "--frames", "2", "--data-dir", dataDir}
                                                    : std::vector<std::string>{game, "--offscreen", "--frames", "2",
                                                                               "--data-dir", dataDir};
  const std::vector<std::string> floorArgs = {floorProgram, "0"}, drawingFloorArgs = {floorProgram, "0", "draw"};
  constexpr int kRuns = 7;

  std::printf("launch -> first presented frame, %s window, median of %d separate processes\n",
              display ? "a real" : "an offscreen", kRuns);
  std::printf("  %-22s %10s %10s %8s %12s %8s\n", "shader cache", "game ms", "floor ms", "x floor", "quad floor",
              "x quad");
  for (bool warm : {false, true}) {
    std::vector<double> g, f, q;
    const fs::path warmDir = scratch / "warm-cache";
    for (int i = 0; i < kRuns + 1; ++i) {
      const fs::path dir = warm ? warmDir : scratch / ("cold-" + std::to_string(i));
      const auto env = withShaderCache(common, dir.string());
      fs::remove_all(dataDir);
      const Run rg = runChild(gameArgs, env);
      const Run rf = runChild(floorArgs, env);
      const Run rq = runChild(drawingFloorArgs, env);
      if (warm && i == 0) continue;  // the first run fills the cache
      if (rg.firstFrameMs >= 0) g.push_back(rg.firstFrameMs);
      if (rf.firstFrameMs >= 0) f.push_back(rf.firstFrameMs);
      if (rq.firstFrameMs >= 0) q.push_back(rq.firstFrameMs);
    }
    const double gm = median(g), fm = median(f), qm = median(q);
    std::printf("  %-22s %10.0f %10.0f %8.2f %12.0f %8.2f\n", warm ? "warm" : "cold (empty each run)", gm, fm,
                fm > 0 ? gm / fm : 0, qm, qm > 0 ? gm / qm : 0);
  }

  // Peak memory: medians of three processes each. The shader cache matters here as well: a cold
  // one makes the driver compile every program (the first launch after an install or a driver
  // update); a warm one is every later launch, here after one run of the same play.
  std::printf("\npeak memory (max resident), each configuration in its own process, median of 3\n");
  std::printf("  %-52s %10s\n", "configuration", "MiB");
  constexpr int kMemoryRuns = 3;
  auto peak = [&](const std::vector<std::string>& argv, const std::string& cacheDir, bool warmFirst) {
    std::vector<double> peaks;
    for (int i = 0; i < kMemoryRuns; ++i) {
      // A cold cache is a new, empty one for each run.
      const auto env = withShaderCache(common, warmFirst ? cacheDir : cacheDir + "-" + std::to_string(i));
      if (warmFirst && i == 0) {
        fs::remove_all(dataDir);
        (void)runChild(argv, env);
      }
      fs::remove_all(dataDir);
      peaks.push_back(runChild(argv, env).peakMiB);
    }
    return median(peaks);
  };
  std::vector<std::string> windowPlay = gameArgs;
  windowPlay[windowPlay.size() - 3] = "900";  // 30 s of play
  windowPlay.insert(windowPlay.begin() + 1, "--autoplay");
  const double floorPeak = peak(floorArgs, (scratch / "memory-floor").string(), true);
  const double quadColdPeak = peak(drawingFloorArgs, (scratch / "memory-quad-cold").string(), false);
  const double quadWarmPeak = peak(drawingFloorArgs, (scratch / "memory-quad-warm").string(), true);
  const double coldPeak = peak(windowPlay, (scratch / "memory-cold").string(), false);
  const double warmPeak = peak(windowPlay, (scratch / "memory-warm").string(), true);
  const double headlessPeak =
      peak({game, "--headless", "--autoplay", "--frames", "9000", "--data-dir", dataDir}, (scratch / "memory-headless").string(), true);
  std::printf("  %-52s %10.1f\n", "bare SDL + GLES floor (one frame)", floorPeak);
  std::printf("  %-52s %10.1f   floor + %.1f\n", "the floor drawing one textured quad, warm shader cache",
              quadWarmPeak, quadWarmPeak - floorPeak);
  std::printf("  %-52s %10.1f   floor + %.1f\n", "the floor drawing one textured quad, cold shader cache",
              quadColdPeak, quadColdPeak - floorPeak);
  std::printf("  %-52s %10.1f   floor + %.1f\n", "window, 900 frames of autoplay, warm shader cache", warmPeak,
              warmPeak - floorPeak);
  std::printf("  %-52s %10.1f   floor + %.1f\n", "window, 900 frames of autoplay, cold shader cache", coldPeak,
              coldPeak - floorPeak);
  std::printf("  %-52s %10.1f\n", "headless, 9000 frames of autoplay", headlessPeak);

  std::printf("\nsize\n");
  const fs::path stripped = scratch / "splodge-pop.stripped";
  const std::string strip = "strip -o '" + stripped.string() + "' '" + game + "'";
  if (std::system(strip.c_str()) == 0)
    std::printf("  %-44s %10.2f MB\n", "stripped binary", fileSize(stripped) / 1e6);
  const fs::path web = fs::path(SPLODGE_SOURCE_DIR) / "build" / "web";
  if (fs::is_directory(web)) {
    long total = 0;
    for (const auto& e : fs::directory_iterator(web)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".wasm" || ext == ".js" || ext == ".data" || ext == ".html"))
        total += fileSize(e.path());
    }
    std::printf("  %-44s %10.2f MB\n", "web bundle (build/web: .html .js .wasm .data)", total / 1e6);
  } else {
    std::printf("  %-44s %10s\n", "web bundle", "no build/web");
  }
  fs::remove_all(scratch);
  return 0;
}
