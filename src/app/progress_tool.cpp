/*
 * Checks the whole command line first, then either prints the progress file or changes it. Showing
 * reads into a local PlayerData and writes nothing to the file itself, while setting goes through
 * the game's globals: load what is stored, replace the named values, save. The result is 0 on
 * success, 1 when a file or folder fails and 2 for a wrong command line.
 */
#include "app/progress_tool.h"

#include <map>

#include "app/whole_number.h"
#include "levelflow/GlobalVariables.h"
#include "levelflow/PlayerData.h"
#include "platform/core/log.h"
#include "platform/device/device.h"

namespace {

const char* kProgressUsage =
    "usage: splodge-pop progress show [--data-dir DIR]\n"
    "       splodge-pop progress set [level=N] [stars=N] [score=N] [--data-dir DIR]\n";

struct Bound {
  long long lo, hi;
};

// The values play can produce; anything else would never have come out of a game.
const std::map<std::string, Bound> kBounds = {
    {"level", {1, GlobalVariables::kMaxLevel}},
    {"stars", {0, GlobalVariables::kMaxStars}},
    {"score", {0, GlobalVariables::kMaxScore}},
};

}  // namespace

int runProgressTool(const std::vector<std::string>& args, platform::TextOut& out, platform::TextOut& err) {
  // Gives the exit code back, so that a bad argument can be reported and the run ended in one
  // return statement.
  auto usage = [&](const std::string& msg) {
    err << "splodge-pop: " << msg << "\n" << kProgressUsage;
    return 2;
  };
  if (args.empty() || (args[0] != "show" && args[0] != "set")) return usage("progress needs 'show' or 'set'");
  std::string dataDir = platform::Device::defaultDataDir();
  bool dirGiven = false;
  std::map<std::string, long long> values;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data-dir") {
      if (dirGiven) return usage("--data-dir is given twice");
      if (i + 1 >= args.size() || args[i + 1].empty()) return usage("--data-dir needs a folder");
      dataDir = args[++i];
      dirGiven = true;
      continue;
    }
    // In show mode whatever is not --data-dir ends here. In set mode "level=5" splits at index 5
    // into the key "level" and the text "5"; "=5" has an empty key, which kBounds does not hold,
    // so it is refused as unknown.
    auto eq = a.find('=');
    if (args[0] != "set" || eq == std::string::npos) return usage("unexpected argument " + a);
    const std::string key = a.substr(0, eq);
    auto bound = kBounds.find(key);
    if (bound == kBounds.end()) return usage("unknown value " + key + " (level, stars or score)");
    if (values.count(key)) return usage(key + " is given twice");
    long long v;
    if (!parseWholeNumber(a.substr(eq + 1), bound->second.lo, bound->second.hi, v))
      return usage(key + " must be a whole number from " + std::to_string(bound->second.lo) + " to " +
                   std::to_string(bound->second.hi));
    values[key] = v;
  }
  GlobalVariables::ResetToDefaults();
  const std::string path = GlobalVariables::progressPath(dataDir);
  // Each file state returns from the switch, and a missing file counts as success, since a player
  // who has not saved yet has none.
  if (args[0] == "show") {
    PlayerData data;
    std::string why;
    switch (GlobalVariables::ReadProgressFile(dataDir, data, why)) {
      case GlobalVariables::FileState::Missing:
        out << "no progress file at " << path << "\n";
        return 0;
      case GlobalVariables::FileState::Unreadable:
        err << "splodge-pop: the progress file " << path << " cannot be read (" << why << ")\n";
        return 1;
      case GlobalVariables::FileState::Loaded:
        out << "level=" << data.level << " stars=" << data.stars << " score=" << data.score << "\n";
        return 0;
    }
  }
  // Tested before the folder is made, so a set that names no value leaves the disk as it was.
  if (values.empty()) return usage("progress set needs level=, stars= or score=");
  if (!platform::Device::ensureDir(dataDir)) {
    err << "splodge-pop: cannot create the data folder " << dataDir << "\n";
    return 1;
  }
  // A damaged file is moved aside by Load; say so here, where someone is watching.
  platform::log().toStderr(true);
  GlobalVariables::Load(dataDir);
  platform::log().toStderr(false);
  // Only the values named on the command line are replaced; the others keep what Load left. With
  // `set stars=5`, level and score are saved as they were loaded.
  if (values.count("level")) GlobalVariables::level = static_cast<int32_t>(values["level"]);
  if (values.count("stars")) GlobalVariables::stars = static_cast<int32_t>(values["stars"]);
  if (values.count("score")) GlobalVariables::score = static_cast<int32_t>(values["score"]);
  if (!GlobalVariables::Save(dataDir)) {
    err << "splodge-pop: progress not saved: " << GlobalVariables::SaveError() << "\n";
    return 1;
  }
  out << "level=" << GlobalVariables::level << " stars=" << GlobalVariables::stars << " score=" << GlobalVariables::score << "\n";
  return 0;
}
