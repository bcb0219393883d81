// The log's levels, its replaceable sink, the error hook, and the size cap with one rotation
// (shared with the analytics file).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/capped_file.h"
#include "platform/core/log.h"
#include "platform/testing/headless_rig.h"
#include "../support/scratch_dir.h"

using namespace platform;

namespace {

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

}  // namespace

TEST(Log, TheFileTakesInfoAndAboveUnlessAskedForMoreAndCaptureTakesAll) {
  ScratchDir scratch("log_levels");
  const std::string path = scratch.str() + "/run.log";
  Log log;
  log.capture(true);
  ASSERT_TRUE(log.toFile(path, false));
  log.debug("service chatter");
  log.line("Collided with Star");
  log.warning("cannot write");
  log.setLevel(LogLevel::Debug);
  log.debug("now wanted");
  log.setLevel(LogLevel::Warning);
  log.line("not wanted");
  log.closeFile();
  EXPECT_EQ(readLines(path), (std::vector<std::string>{"Collided with Star", "cannot write", "now wanted"}));
  EXPECT_EQ(log.captured().size(), 5u);
}

TEST(Log, ASinkReplacesTheFileAndErrorsReachTheHookAtAnyLevel) {
  ScratchDir scratch("log_sink");
  const std::string path = scratch.str() + "/run.log";
  Log log;
  ASSERT_TRUE(log.toFile(path, false));
  std::vector<std::pair<LogLevel, std::string>> sunk;
  std::vector<std::string> errors;
  log.setSink([&](LogLevel l, const std::string& t) { sunk.emplace_back(l, t); });
  log.setErrorHook([&](const std::string& t) { errors.push_back(t); });
  log.line("a");
  log.setLevel(LogLevel::Error);
  log.warning("quiet");
  log.error("misspelt");
  log.setLevel(LogLevel::Info);
  log.setSink(nullptr);
  log.line("b");
  log.closeFile();
  EXPECT_EQ(sunk, (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Info, "a"}, {LogLevel::Error, "misspelt"}}));
  EXPECT_EQ(errors, std::vector<std::string>{"misspelt"});
  EXPECT_EQ(readLines(path), std::vector<std::string>{"b"});

  LogLevel parsed = LogLevel::Info;
  EXPECT_TRUE(parseLogLevel("debug", parsed));
  EXPECT_EQ(parsed, LogLevel::Debug);
  EXPECT_FALSE(parseLogLevel("loud", parsed));
}

TEST(CappedFile, RotatesOnceKeepingTheNewestLinesAndAtMostTwoFiles) {
  ScratchDir scratch("capped");
  const std::string path = scratch.str() + "/f.txt";
  {
    std::ofstream(path) << "earlier run\n";  // 12 bytes kept by an append
  }
  CappedFile f;
  ASSERT_TRUE(f.open(path, 40, true));
  for (int i = 0; i < 10; ++i) f.writeLine("line " + std::to_string(i));  // 7 bytes each
  f.close();
  // 12 + 4 * 7 = 40 fits; then 5 lines fill the next file, whose turn comes at line 9.
  EXPECT_EQ(readLines(path + ".1"), (std::vector<std::string>{"line 4", "line 5", "line 6", "line 7", "line 8"}));
  EXPECT_EQ(readLines(path), std::vector<std::string>{"line 9"});

  // A line longer than the cap still lands, alone, and never loops.
  ASSERT_TRUE(f.open(path, 4, false));
  f.writeLine("a long line");
  f.writeLine("x");
  f.close();
  EXPECT_EQ(readLines(path + ".1"), std::vector<std::string>{"a long line"});
  EXPECT_EQ(readLines(path), std::vector<std::string>{"x"});
}

// The file is written in batches: a warning takes everything before it at once, info lines
// wait until a second after the oldest of them (checked on the next line or at a frame's
// end), and closing writes the rest.
TEST(Log, InfoLinesWaitAtMostASecondAndAWarningTakesThemAlong) {
  ScratchDir scratch("log_batches");
  const std::string path = scratch.str() + "/run.log";
  double now = 100;
  Log log;
  log.setClock([&] { return now; });
  ASSERT_TRUE(log.toFile(path, false));
  using Lines = std::vector<std::string>;
  log.line("a");
  log.line("b");
  EXPECT_EQ(readLines(path), Lines{}) << "info lines wait";
  now += Log::kFlushAfterSeconds * 0.9;
  log.flushIfDue();
  EXPECT_EQ(readLines(path), Lines{});
  now += Log::kFlushAfterSeconds * 0.1;
  log.flushIfDue();
  EXPECT_EQ(readLines(path), (Lines{"a", "b"})) << "a second after the oldest";
  log.line("c");
  log.warning("w");
  EXPECT_EQ(readLines(path), (Lines{"a", "b", "c", "w"})) << "a warning goes out at once, in order";
  log.line("d");
  now += Log::kFlushAfterSeconds;
  log.line("e");
  EXPECT_EQ(readLines(path), (Lines{"a", "b", "c", "w", "d", "e"})) << "a line due takes the batch";
  log.line("f");
  log.closeFile();
  EXPECT_EQ(readLines(path).back(), "f") << "closing writes the rest";
}

// A crash (here an abort) still writes the lines that were waiting, then the process dies as it would.
TEST(LogDeathTest, ACrashWritesTheWaitingLines) {
  ScratchDir scratch("log_crash");
  const std::string path = scratch.str() + "/run.log";
  EXPECT_DEATH(
      {
        Log log;
        log.setClock([] { return 0.0; });
        log.toFile(path, false);
        log.flushOnFatalSignals();
        log.line("Collided with Star");
        std::abort();
      },
      "");
  EXPECT_EQ(readLines(path), std::vector<std::string>{"Collided with Star"});
}

TEST(Log, EachFrameEndHandsTheLinesDueToTheFile) {
  ScratchDir scratch("log_frames");
  const std::string path = scratch.str() + "/run.log";
  double now = 0;
  platform::log().setClock([&] { return now; });
  ASSERT_TRUE(platform::log().toFile(path, false));
  HeadlessRig rig;
  platform::log().line("Level 3");
  rig.frames(1);
  EXPECT_EQ(readLines(path), std::vector<std::string>{});
  now += Log::kFlushAfterSeconds;
  rig.frames(1);
  EXPECT_EQ(readLines(path), std::vector<std::string>{"Level 3"});
  platform::log().closeFile();
  platform::log().setClock(nullptr);
}
