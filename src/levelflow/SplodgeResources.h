// Account identifiers the game passes to outside services; filled from settings at start.
#pragma once
#include <string>

struct SplodgeResources {
  static inline std::string leaderboard_high_score;
};
