// The splodge-pop command line: play in a window, run headless, or manage the progress file.
#pragma once
#include "platform/core/text_out.h"
#include <string>
#include <utility>
#include <vector>

#include "app/headless_runner.h"

struct CommandLine {
  enum class Mode { Window, Headless, Demo, Progress };
  Mode mode = Mode::Window;
  HeadlessOptions headless;  // seed, data folder, frames, presses, autoplay: shared by every mode
  bool framesGiven = false;
  bool fullscreen = false, offscreen = false;
  int winW = 540, winH = 960;
  std::vector<std::pair<int, std::string>> captures;
  std::vector<std::string> progressArgs;
};

// Reads the arguments (without the program name) into `c`. Returns -1 when there is a game to
// run, else the exit code of a run that is already over (help printed: 0; a bad argument: 2).
int parseCommandLine(const std::vector<std::string>& args, CommandLine& c, platform::TextOut& out, platform::TextOut& err);

int runCommandLine(int argc, char** argv, platform::TextOut& out, platform::TextOut& err);
