// The log's levels, its replaceable sink, the error hook, and the size cap with one rotation
// (shared with the analytics file).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/capped_file.h"
#include "platform/core/log.h"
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
