// The headless game loop behind `splodge-pop --headless`.
#pragma once
#include <cstdint>
#include "platform/core/text_out.h"
#include <set>
#include <string>

struct HeadlessOptions {
  std::string dataDir;
  uint64_t seed = 1;
  int screenW = 1080, screenH = 1920;
  long long frames = 100000;
  long long untilLevel = -1;  // stop once level >= this
  std::set<long long> pressAt;
  bool autoplay = false;
  bool events = false;
  bool trace = false;
};

int runHeadless(const HeadlessOptions& opts, platform::TextOut& out, platform::TextOut& err);
