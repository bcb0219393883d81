// Process-wide game state that outlives scene reloads, and the progress file that keeps it.
#pragma once
#include <cstdint>
#include <string>

namespace platform {
class Device;
}
struct PlayerData;

class GlobalVariables {
 public:
  static inline int32_t level = 1;
  static inline int32_t stars = 0;
  static inline int32_t score = 0;
  static inline float screen_height = 23.095f;
  static inline float screen_width = 0;
  static inline bool sceneRestart = false;
  static inline bool deviceIsIpad = false;

  // Bounds no honest play reaches in years (a level takes at least a minute, a star a drop).
  // Values outside them are refused wherever they enter, and the sums of play stop at them,
  // so no level, star or score arithmetic can overflow.
  static constexpr int32_t kMaxLevel = 100000;
  static constexpr int32_t kMaxStars = 1000000;
  static constexpr int32_t kMaxScore = 2000000000;

  // The progress file lives in a data folder the caller names: a scene's is its device's
  // (`scene().device().dataDir`), so scenes with different folders never share a file.

  // Writes level, stars and score to the progress file, replacing it only once the new one is
  // safely on disk. False when that failed (SaveError says why): the progress then lives only
  // in memory, and Load keeps it instead of going back to the older file.
  static bool Save(const std::string& dataDir);
  // Reads the progress file. False, with the current values kept, when there is no file, when
  // memory holds progress the last save to it could not write, or when the file cannot be read
  // as a progress record: such a file is moved aside (never overwritten) and one log line says so.
  static bool Load(const std::string& dataDir);
  static float GetScreenHeight();
  // The half-width of the visible world on `screen`, for its pixel aspect; also left in screen_width.
  static float GetScreenWidth(const platform::Device& screen);
  static std::string progressPath(const std::string& dataDir);

  enum class FileState { Missing, Loaded, Unreadable };
  // Reads the progress file without changing anything; `why` says what is wrong when Unreadable.
  static FileState ReadProgressFile(const std::string& dataDir, PlayerData& out, std::string& why);
  static const std::string& SaveError() { return saveError_; }
  // True once for each run of failing saves, for the player's notice.
  static bool TakeSaveFailureNotice();

  // The sums of play, held inside the bounds above.
  static void AddScore(int64_t points);
  static void AddStars(int64_t count);
  static void RaiseLevel();

  // Back to the values of a fresh process (tests and the progress tool).
  static void ResetToDefaults();

 private:
  // A failure belongs to one file: another folder's file is saved and loaded as usual.
  static inline std::string failingPath_;  // the last Save did not reach this file
  static inline bool noticePending_ = false;
  static inline std::string stuckPath_;    // an unreadable file that could not be moved aside
  static inline std::string saveError_;
};
