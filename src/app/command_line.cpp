#include "app/command_line.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/runtime_demo.h"

namespace {

const char* kUsage =
    "usage: splodge-pop [--window WxH] [--fullscreen] [--data-dir DIR]\n"
    "       splodge-pop --demo [--frames N] [--seed N]\n"
    "  --demo         run the runtime demonstration headless (a ball through a trigger box)\n"
    "  --frames N     number of frames of 1/30 s (default 100)\n"
    "  --seed N       seed of the runtime's random numbers\n"
    "  --data-dir DIR where progress is kept\n"
    "  --help         this text\n";

bool parseInt(const std::string& s, long long& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtoll(s.c_str(), &end, 10);
  return end && *end == '\0';
}

}  // namespace

int runCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool demo = false;
  long long frames = 100, seed = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](long long& v) {
      if (i + 1 >= args.size() || !parseInt(args[i + 1], v) || v < 0) {
        err << "splodge-pop: " << a << " needs a non-negative whole number\n" << kUsage;
        return false;
      }
      ++i;
      return true;
    };
    if (a == "--help" || a == "-h") { out << kUsage; return 0; }
    else if (a == "--demo" || a == "--headless") demo = true;
    else if (a == "--frames") { if (!value(frames)) return 2; }
    else if (a == "--seed") { if (!value(seed)) return 2; }
    else if (a == "--data-dir") { if (i + 1 >= args.size()) { err << "splodge-pop: --data-dir needs a folder\n" << kUsage; return 2; } ++i; }
    else { err << "splodge-pop: unknown argument " << a << "\n" << kUsage; return 2; }
  }
  if (demo) return runRuntimeDemo(int(frames), uint64_t(seed), out);
  out << kUsage;
  return 0;
}
