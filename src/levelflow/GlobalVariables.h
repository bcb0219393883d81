// Process-wide game state that outlives scene reloads, and the progress file that keeps it.
#pragma once
#include <cstdint>
#include <string>

namespace platform {
class Device;
}

class GlobalVariables {
 public:
  static inline int32_t level = 1;
  static inline int32_t stars = 0;
  static inline int32_t score = 0;
  static inline float screen_height = 23.095f;
  static inline float screen_width = 0;
  static inline bool sceneRestart = false;
  static inline bool deviceIsIpad = false;

  // Where the progress file lives and what screen the game runs on; set once by the front end.
  static inline std::string dataDirectory = ".";
  static inline const platform::Device* device = nullptr;

  // Writes level, stars and score to the progress file. The old file stays intact until the
  // new one is complete (written beside it, then renamed over it).
  static void Save();
  // Reads the progress file. False, with the current values kept, when there is no file or it
  // cannot be read as a progress record (one log line says why).
  static bool Load();
  static float GetScreenHeight();
  static float GetScreenWidth();
  static std::string progressPath();

  // Back to the values of a fresh process (tests and the progress tool).
  static void ResetToDefaults();
};
