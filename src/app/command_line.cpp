/*
 * Turns the arguments into a CommandLine and hands it to one of four runs: the progress tool, the
 * demo, a headless game or a game in a window. Parsing goes in two passes: the first stores each
 * option's value, and the second checks that the options go together once the kind of run is
 * known. A result of -1 means go on, and anything else is the exit code to stop with. The window
 * run prepares the session, builds it on a worker while the main thread opens the window, then
 * joins the two and plays.
 */
#include "app/command_line.h"

#include <set>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/progress_tool.h"
#include "app/runtime_demo.h"
#include "app/whole_number.h"
#include "levelflow/GlobalVariables.h"
#ifdef SPLODGE_HAVE_FRONTEND
#define SPLODGE_WINDOW 1
#include <future>

#include "app/sdl/window_loop.h"
#include "app/window_run.h"
#include "platform/core/heap_pages.h"
#include "platform/render/gl/unpack_ahead.h"
#include "platform/render/texture.h"
#endif

namespace {

const char* kUsage =
    "usage: splodge-pop [--window WxH] [--fullscreen] [--offscreen] [--capture-at F:PATH]... [--autoplay]\n"
    "                   [--press-at F1,F2,...] [--frames N] [--seed N] [--data-dir DIR]\n"
    "       splodge-pop --headless [--data-dir DIR] [--seed N] [--screen WxH] [--frames N] [--until-level L]\n"
    "                   [--press-at F1,F2,...] [--autoplay] [--events] [--trace]\n"
    "       splodge-pop progress show|set [level=N] [stars=N] [score=N] [--data-dir DIR]\n"
    "       splodge-pop --demo [--frames N] [--seed N]\n";

// Over a year of play at 30 frames a second; frame numbers fit every counter that holds them.
constexpr long long kMaxFrames = 1000000000;
// Both limits fit an int, so parseSize can narrow a checked side without loss.
constexpr long long kMinSide = 16, kMaxSide = 16384;
// The largest signed 64-bit value: a seed is read as a long long and only then turned into
// uint64_t, so the upper half of that type cannot be asked for.
constexpr long long kMaxSeed = 9223372036854775807LL;

std::string range(long long lo, long long hi) { return "from " + std::to_string(lo) + " to " + std::to_string(hi); }

// Writes w and h only when both sides are good, so a refused size leaves the caller's defaults
// alone. "1080x1920" gives 1080 and 1920; "540X960" has no lower-case x and is refused.
bool parseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  long long a, b;
  if (x == std::string::npos || !parseWholeNumber(s.substr(0, x), kMinSide, kMaxSide, a) ||
      !parseWholeNumber(s.substr(x + 1), kMinSide, kMaxSide, b))
    return false;
  w = int(a);
  h = int(b);
  return true;
}

// Frame numbers separated by single commas: no empty entries, no spaces.
bool parseList(const std::string& s, std::set<long long>& out) {
  // For "10,40,41" start moves 0, 3, 6, and the third entry ends the list because no comma follows
  // it. Repeated numbers collapse in the set. Entries ahead of a bad one are already in out when
  // false is returned.
  size_t start = 0;
  for (;;) {
    size_t comma = s.find(',', start);
    long long v;
    if (!parseWholeNumber(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start), 0,
                          kMaxFrames, v))
      return false;
    out.insert(v);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// Options that only mean something in one kind of run; elsewhere they would be silently ignored.
const std::set<std::string> kWindowOnly = {"--window", "--fullscreen", "--offscreen", "--capture-at"};
const std::set<std::string> kHeadlessOnly = {"--screen", "--until-level", "--trace"};
// A list of what is allowed, unlike the two above: a new option is refused with --demo until it is
// added here, but accepted by the other runs until it is listed as belonging to one of them.
const std::set<std::string> kDemoTakes = {"--demo", "--frames", "--seed"};

}  // namespace

int parseCommandLine(const std::vector<std::string>& args, CommandLine& c, platform::TextOut& out, platform::TextOut& err) {
  // Recognised only as the first argument. The rest goes to the progress tool unread, so none of
  // the checks below apply to it.
  if (!args.empty() && args[0] == "progress") {
    c.mode = CommandLine::Mode::Progress;
    c.progressArgs.assign(args.begin() + 1, args.end());
    return -1;
  }
  HeadlessOptions& h = c.headless;
  bool headless = false, demo = false;
  std::set<std::string> given;
  // Returns the exit code for a bad argument, so a branch can report and leave in one statement.
  auto fail = [&](const std::string& msg) {
    err << "splodge-pop: " << msg << "\n" << kUsage;
    return 2;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    // Empty when nothing follows, which lets --capture-at search it before testing hasValue. A
    // branch that uses the value also advances i, so the value is not read as an option.
    const std::string next = hasValue ? args[i + 1] : std::string();
    long long v;
    // Only captures add up; a second value of anything else would silently replace the first.
    if (!given.insert(a).second && a != "--capture-at") return fail(a + " is given twice");
    // Ends the parse at once: later arguments are not looked at, while a bad one before it has
    // already failed.
    if (a == "--help" || a == "-h") { out << kUsage; return 0; }
    else if (a == "--headless") headless = true;
    else if (a == "--demo") demo = true;
    else if (a == "--autoplay") h.autoplay = true;
    else if (a == "--events") h.events = true;
    else if (a == "--trace") h.trace = true;
    else if (a == "--fullscreen") c.fullscreen = true;
    else if (a == "--offscreen") c.offscreen = true;
    else if (a == "--frames") {
      if (!hasValue || !parseWholeNumber(next, 0, kMaxFrames, v))
        return fail("--frames needs a whole number of frames " + range(0, kMaxFrames));
      // framesGiven is needed because 0 is a valid count and cannot mean "not given": the demo
      // runs 100 frames without the option, but none for --frames 0.
      h.frames = v; c.framesGiven = true; ++i;
    } else if (a == "--seed") {
      if (!hasValue || !parseWholeNumber(next, 0, kMaxSeed, v))
        return fail("--seed needs a whole number " + range(0, kMaxSeed));
      h.seed = uint64_t(v); ++i;
    } else if (a == "--until-level") {
      if (!hasValue || !parseWholeNumber(next, 1, GlobalVariables::kMaxLevel, v))
        return fail("--until-level needs a level " + range(1, GlobalVariables::kMaxLevel));
      h.untilLevel = v; ++i;
    } else if (a == "--data-dir") {
      if (!hasValue || next.empty()) return fail("--data-dir needs a folder");
      h.dataDir = next; ++i;
    } else if (a == "--screen") {
      if (!hasValue || !parseSize(next, h.screenW, h.screenH))
        return fail("--screen needs WxH with sides " + range(kMinSide, kMaxSide) + ", e.g. 1080x1920");
      ++i;
    } else if (a == "--window") {
      if (!hasValue || !parseSize(next, c.winW, c.winH))
        return fail("--window needs WxH with sides " + range(kMinSide, kMaxSide) + ", e.g. 540x960");
      ++i;
    } else if (a == "--press-at") {
      if (!hasValue || !parseList(next, h.pressAt))
        return fail("--press-at needs frame numbers " + range(0, kMaxFrames) + " like 10,40,41");
      ++i;
    } else if (a == "--capture-at") {
      // Splits at the first colon, so the path may hold more of them: "90:a:b.png" is frame 90 and
      // path "a:b.png". "90:" is refused for its empty path.
      auto colon = next.find(':');
      if (!hasValue || colon == std::string::npos || !parseWholeNumber(next.substr(0, colon), 0, kMaxFrames, v) ||
          colon + 1 >= next.size())
        return fail("--capture-at needs FRAME:PATH with a frame " + range(0, kMaxFrames) + ", e.g. 90:shot.png");
      c.captures.emplace_back(int(v), next.substr(colon + 1));
      ++i;
    } else {
      return fail("unknown argument " + a);
    }
  }
  // Waits until everything is read, because the option that picks the run may come last, as in
  // "--trace --headless". Only option names are in the set, not their values.
  for (const std::string& a : given) {
    if (demo && !kDemoTakes.count(a)) return fail(a + " does not go with --demo (it takes --frames and --seed)");
    if (!demo && headless && kWindowOnly.count(a)) return fail(a + " does not go with --headless (it needs a window)");
    if (!demo && !headless && kHeadlessOnly.count(a)) return fail(a + " only goes with --headless");
  }
  // Testing demo first settles no conflict: --demo together with --headless was refused just
  // above.
  c.mode = demo ? CommandLine::Mode::Demo : headless ? CommandLine::Mode::Headless : CommandLine::Mode::Window;
  return -1;
}

#ifdef SPLODGE_WINDOW
// The driver's start takes longer than building the game, so the game is built on a worker
// meanwhile, and the pictures of its first screen are decoded for their upload. The worker has
// the session to itself until get(); the main thread only makes the window.
static int playInWindow(const CommandLine& c, platform::TextOut& err) {
  // Comes before the session exists, so the build and the first frame fall between this call and
  // endHeapInHugePages. 64 << 20 is 67,108,864 bytes.
  platform::reserveHeapInHugePages(size_t(64) << 20);
  std::string error;
  auto run = WindowRun::prepare(c, error);
  if (!run) {
    err << "splodge-pop: " << error << "\n";
    return 2;
  }
  WindowOptions wo = windowOptions(c);
  // Read before the worker starts, since the session may not be touched from here while it builds.
  wo.msaa = run->session().settings().get("render.msaa", "auto");
  // The worker needs its own string: openWindow may write to error at the same moment.
  std::string buildError;
  // std::launch::async forces a real thread; the default policy could put the work off until
  // get(). The captured references stay valid because this function waits for the worker before
  // leaving.
  auto built = std::async(std::launch::async, [&run, &buildError] {
    platform::unpackFontAhead();
    if (!run->build(buildError)) return false;
    platform::unpackShownPicturesAhead(run->session().scene());
    return true;
  });
  auto loop = WindowLoop::openWindow(wo, &error);
  // Waits for the worker even when the window failed to open, and must come before any further use
  // of the session. If both failed, the build's error is the one reported.
  if (!built.get()) {
    err << "splodge-pop: " << buildError << "\n";
    return 2;
  }
  if (!loop) {
    err << "splodge-pop: " << error << "\n";
    return 1;
  }
  run->finish();
  loop->attach(run->session().scene(), &run->session().services(), run->input());
  int rc = 0;
  // The first frame runs apart from play() so that start-up memory can be given up before the
  // steady loop. If it returns false, rc stays 0 and the drop after this block does the cleaning
  // up.
  if (loop->step()) {
    platform::dropUnpackedAhead();  // what the first frame did not draw
    platform::endHeapInHugePages();
    loop->waitForNextFrame();
    rc = loop->play(&error);
  }
  platform::dropUnpackedAhead();
  if (rc != 0) err << "splodge-pop: " << error << "\n";
  return rc;
}
#endif

int runCommandLine(int argc, char** argv, platform::TextOut& out, platform::TextOut& err) {
  CommandLine c;
  // Zero counts as finished too: it is the exit code after help, and only -1 goes on to a run.
  if (int rc = parseCommandLine({argv + 1, argv + argc}, c, out, err); rc >= 0) return rc;
  const HeadlessOptions& h = c.headless;
  switch (c.mode) {
    case CommandLine::Mode::Progress: return runProgressTool(c.progressArgs, out, err);
    case CommandLine::Mode::Demo: return runRuntimeDemo(int(c.framesGiven ? h.frames : 100), h.seed, out);
    case CommandLine::Mode::Headless: return runHeadless(h, out, err);
    case CommandLine::Mode::Window: break;
  }

#ifdef SPLODGE_WINDOW
  return playInWindow(c, err);
#else
  err << "splodge-pop: this build has no window front end; use --headless\n";
  return 2;
#endif
}
