#include "app/progress_tool.h"

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "levelflow/GlobalVariables.h"
#include "platform/device/device.h"

namespace {

const char* kProgressUsage =
    "usage: splodge-pop progress show [--data-dir DIR]\n"
    "       splodge-pop progress set [level=N] [stars=N] [score=N] [--data-dir DIR]\n";

bool parseValue(const std::string& s, long long& v) {
  if (s.empty() || s.size() > 12) return false;
  char* end = nullptr;
  v = std::strtoll(s.c_str(), &end, 10);
  return end && *end == '\0';
}

}  // namespace

int runProgressTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || (args[0] != "show" && args[0] != "set")) {
    err << "splodge-pop: progress needs 'show' or 'set'\n" << kProgressUsage;
    return 2;
  }
  std::string dataDir = platform::Device::defaultDataDir();
  long long level = -1, stars = -1, score = -1;
  bool any = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data-dir") {
      if (i + 1 >= args.size()) { err << "splodge-pop: --data-dir needs a folder\n" << kProgressUsage; return 2; }
      dataDir = args[++i];
      continue;
    }
    auto eq = a.find('=');
    if (args[0] != "set" || eq == std::string::npos) {
      err << "splodge-pop: unexpected argument " << a << "\n" << kProgressUsage;
      return 2;
    }
    std::string key = a.substr(0, eq);
    long long v;
    if (!parseValue(a.substr(eq + 1), v)) {
      err << "splodge-pop: " << key << " needs a whole number\n" << kProgressUsage;
      return 2;
    }
    // Play only ever produces a level of 1 or more and no negative stars or score.
    if (key == "level") {
      if (v < 1 || v > INT_MAX) { err << "splodge-pop: level must be 1 or more\n"; return 2; }
      level = v;
    } else if (key == "stars") {
      if (v < 0 || v > INT_MAX) { err << "splodge-pop: stars cannot be negative\n"; return 2; }
      stars = v;
    } else if (key == "score") {
      if (v < 0 || v > INT_MAX) { err << "splodge-pop: score cannot be negative\n"; return 2; }
      score = v;
    } else {
      err << "splodge-pop: unknown value " << key << " (level, stars or score)\n" << kProgressUsage;
      return 2;
    }
    any = true;
  }
  GlobalVariables::dataDirectory = dataDir;
  GlobalVariables::ResetToDefaults();
  std::error_code ec;
  bool exists = std::filesystem::exists(GlobalVariables::progressPath(), ec);
  bool loaded = GlobalVariables::Load();
  if (args[0] == "show") {
    if (!exists) { out << "no progress file at " << GlobalVariables::progressPath() << "\n"; return 0; }
    if (!loaded) { err << "splodge-pop: the progress file " << GlobalVariables::progressPath() << " cannot be read\n"; return 1; }
    out << "level=" << GlobalVariables::level << " stars=" << GlobalVariables::stars << " score=" << GlobalVariables::score << "\n";
    return 0;
  }
  if (!any) { err << "splodge-pop: progress set needs level=, stars= or score=\n" << kProgressUsage; return 2; }
  if (!platform::Device::ensureDir(dataDir)) { err << "splodge-pop: cannot create " << dataDir << "\n"; return 1; }
  if (level >= 0) GlobalVariables::level = int(level);
  if (stars >= 0) GlobalVariables::stars = int(stars);
  if (score >= 0) GlobalVariables::score = int(score);
  GlobalVariables::Save();
  out << "level=" << GlobalVariables::level << " stars=" << GlobalVariables::stars << " score=" << GlobalVariables::score << "\n";
  return 0;
}
