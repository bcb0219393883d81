/*
 * Keeps the player's level, stars and score in process-wide statics and moves them to and from one
 * file per data folder. Loading adopts values only from a record that parses and lies within the
 * bounds; a damaged file is moved aside. Two remembered paths steer both directions: failingPath_
 * marks a file older than memory, which Load first tries to save again, and stuckPath_ marks a
 * damaged file that Save must not replace. Nothing here locks, so calls must not overlap between
 * threads.
 */
#include "levelflow/GlobalVariables.h"

#include <algorithm>
#include <utility>

#include "levelflow/PlayerData.h"
#include "platform/core/log.h"
#include "platform/core/small_file.h"
#include "platform/device/device.h"

namespace {

// Clamps while the value is still 64 bits wide, so the narrowing cast cannot change it: a score of
// 1999999990 plus 50 becomes 2000000000.
int32_t bounded(int64_t value, int32_t lo, int32_t hi) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, lo, hi));
}

// Returns the first fault in the order level, stars, score, or an empty string when all three fit.
// A level of 0 gives "level 0 is outside 1 to 100000".
std::string outOfBounds(const PlayerData& d) {
  auto check = [](const char* name, int32_t v, int32_t lo, int32_t hi) -> std::string {
    if (v >= lo && v <= hi) return {};
    return std::string(name) + " " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi);
  };
  for (const std::string& why : {check("level", d.level, 1, GlobalVariables::kMaxLevel),
                                 check("stars", d.stars, 0, GlobalVariables::kMaxStars),
                                 check("score", d.score, 0, GlobalVariables::kMaxScore)})
    if (!why.empty()) return why;
  return {};
}

}  // namespace

std::string GlobalVariables::progressPath(const std::string& dataDir) { return dataDir + "/playerInfo.dat"; }

bool GlobalVariables::Save(const std::string& dataDir) {
  const std::string path = progressPath(dataDir);
  std::string why;
  bool ok = false;
  // The damaged bytes have no other copy, so writing here would destroy them. An empty stuckPath_
  // matches no path, as each path ends in the file name.
  if (path == stuckPath_) {
    why = path + " could not be moved aside and is not saved over";
  } else {
    PlayerData data;
    data.level = level;
    data.stars = stars;
    data.score = score;
    const std::vector<uint8_t> serialized = data.serialize();
    const std::string bytes(serialized.begin(), serialized.end());
    // Most saves change nothing (the start's, a star count shown again): a file that already
    // holds these bytes is left alone, which spares the disk a write and two flushes, the first
    // frame included. What is compared is what is on the disk, so a file changed or removed
    // since is still written.
    const platform::SmallFile onDisk = platform::readSmallFile(path);
    ok = (onDisk.status == platform::SmallFile::Status::Read && onDisk.bytes == bytes) ||
         platform::replaceFileDurably(path, bytes, why);
  }
  if (ok) {
    if (path == failingPath_) platform::log().line("Progress saved to " + path + " again");
    // A success for one folder must not hide another's failure: if A failed and B is now saved, A
    // stays the failing path with its error text.
    if (path == failingPath_ || failingPath_.empty()) {
      failingPath_.clear();
      saveError_.clear();
    }
    return true;
  }
  // One line and one notice per run of failures: saves come with every star.
  if (path != failingPath_) {
    platform::log().line("Progress could not be saved: " + why + "; it is kept in memory");
    noticePending_ = true;
  }
  failingPath_ = path;
  saveError_ = why;
  return false;
}

GlobalVariables::FileState GlobalVariables::ReadProgressFile(const std::string& dataDir, PlayerData& out,
                                                             std::string& why) {
  platform::SmallFile f = platform::readSmallFile(progressPath(dataDir));
  if (f.status == platform::SmallFile::Status::Missing) return FileState::Missing;
  if (f.status == platform::SmallFile::Status::Refused) {
    why = f.reason;
    return FileState::Unreadable;
  }
  auto data = PlayerData::deserialize(std::vector<uint8_t>(f.bytes.begin(), f.bytes.end()), why);
  // The assignment also clears whatever text the caller passed in, so the test below judges this
  // file alone. `out` is written only after both checks pass.
  if (data) why = outOfBounds(*data);
  if (!data || !why.empty()) return FileState::Unreadable;
  out = *data;
  return FileState::Loaded;
}

bool GlobalVariables::Load(const std::string& dataDir) {
  const std::string path = progressPath(dataDir);
  // The file is older than memory while saves to it fail; reading it would undo play.
  if (path == failingPath_ && !Save(dataDir)) {
    platform::log().line("Progress in memory is newer than " + path + "; keeping it");
    return false;
  }
  PlayerData data;
  std::string why;
  switch (ReadProgressFile(dataDir, data, why)) {
    case FileState::Missing:
      return false;
    case FileState::Loaded:
      level = data.level;
      stars = data.stars;
      score = data.score;
      return true;
    case FileState::Unreadable:
      break;
  }
  // Keep the player's bytes for whoever can mend them before any save replaces the file.
  platform::SmallFile f = platform::readSmallFile(path);
  const std::string* bytes = f.status == platform::SmallFile::Status::Read ? &f.bytes : nullptr;
  std::string kept, moveError;
  if (platform::moveAside(path, "damaged", bytes, kept, moveError)) {
    if (path == stuckPath_) stuckPath_.clear();
    platform::log().line("Progress file " + path + " cannot be loaded (" + why + "); it is kept in " + kept +
                         " and play goes on with the current progress");
  } else {
    stuckPath_ = path;
    platform::log().line("Progress file " + path + " cannot be loaded (" + why + ") and cannot be moved aside (" +
                         moveError + "); it is left as it is and progress is not saved over it");
  }
  return false;
}

bool GlobalVariables::TakeSaveFailureNotice() { return std::exchange(noticePending_, false); }

void GlobalVariables::AddScore(int64_t points) { score = bounded(int64_t{score} + points, 0, kMaxScore); }

// The braces widen the total before the addition, so the sum is made in 64 bits. A negative count
// stops at zero: 3 stars and -5 give 0.
void GlobalVariables::AddStars(int64_t count) { stars = bounded(int64_t{stars} + count, 0, kMaxStars); }

void GlobalVariables::RaiseLevel() { level = bounded(int64_t{level} + 1, 1, kMaxLevel); }

float GlobalVariables::GetScreenHeight() { return screen_height * 0.5f; }

// Scales the world height by the pixel aspect and halves it: 1080 by 1920 pixels give 23.095 *
// 1080 / 1920 * 0.5, about 6.5. The pixel height must not be zero.
float GlobalVariables::GetScreenWidth(const platform::Device& screen) {
  float w = static_cast<float>(screen.screenWidth);
  float h = static_cast<float>(screen.screenHeight);
  screen_width = screen_height * w / h * 0.5f;
  return screen_width;
}

// Repeats the initial values from the class definition, so a changed default has to be changed in
// both places. The files on disk are not touched.
void GlobalVariables::ResetToDefaults() {
  level = 1;
  stars = 0;
  score = 0;
  screen_height = 23.095f;
  screen_width = 0;
  sceneRestart = false;
  deviceIsIpad = false;
  failingPath_.clear();
  noticePending_ = false;
  stuckPath_.clear();
  saveError_.clear();
}
