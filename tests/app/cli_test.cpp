// The command line that other tools rely on: headless runs, their event and trace lines,
// the progress tool, and clear refusals of bad arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/scratch_dir.h"
#include "run_binary.h"

namespace fs = std::filesystem;

namespace {

// Splits on newlines. A final newline adds no empty entry, so "a\nb\n" gives two lines, and empty
// output gives an empty vector. Callers therefore check for emptiness before they use front(),
// back() or pop_back().
std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

}  // namespace

TEST(Headless, SameSeedSameGame) {
  ScratchDir scratch("cli");
  // Each run has a data folder of its own. With a shared one, progress saved by the first run
  // could change how the second one starts, and equal seeds would no longer mean equal games.
  std::string a = scratch / "a", b = scratch / "b";
  RunResult r1 = runBinary("--headless --autoplay --frames 1500 --events --seed 5 --data-dir " + a);
  RunResult r2 = runBinary("--headless --autoplay --frames 1500 --events --seed 5 --data-dir " + b);
  ASSERT_EQ(r1.exitCode, 0);
  EXPECT_EQ(r1.out, r2.out);
  // Two empty outputs would also be equal, so the run must contain at least one burst to show that
  // the game was really played.
  EXPECT_NE(r1.out.find("\"ev\":\"burst\""), std::string::npos);
}

// The window's frames play the headless game: the same events on the same frames, the end line aside.
TEST(WindowRun, OffscreenEventsMatchTheHeadlessRun) {
  ScratchDir scratch("cli");
  std::string a = scratch / "window", b = scratch / "headless";
  RunResult window = runBinary("--offscreen --autoplay --frames 300 --events --seed 4 --data-dir " + a);
  RunResult headless = runBinary("--headless --autoplay --frames 300 --events --seed 4 --data-dir " + b);
  ASSERT_EQ(window.exitCode, 0);
  auto w = lines(window.out), h = lines(headless.out);
  ASSERT_FALSE(h.empty());
  // The last headless line is the end line, which the window run is not expected to print. It is
  // dropped so that the rest can be compared line by line.
  h.pop_back();
  EXPECT_EQ(w, h);
  EXPECT_NE(window.out.find("\"ev\":\"burst\""), std::string::npos);
}

TEST(Headless, StopsAtTheRequestedLevelWithAnEndLine) {
  ScratchDir scratch("cli");
  std::string dir = scratch.str();
  RunResult r = runBinary("--headless --autoplay --until-level 3 --data-dir " + dir);
  ASSERT_EQ(r.exitCode, 0);
  auto ls = lines(r.out);
  ASSERT_FALSE(ls.empty());
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  // The tests in this file use it for each prefix check.
  EXPECT_EQ(ls.back().rfind("{\"ev\":\"end\",\"f\":", 0), 0u) << ls.back();
  // The comma belongs to the pattern: without it, level 30 would pass for level 3.
  EXPECT_NE(ls.back().find("\"level\":3,"), std::string::npos) << ls.back();
  // A second process reads the same data folder, so this checks that the level reached was written
  // to disk and not merely reported.
  RunResult shown = runBinary("progress show --data-dir " + dir);
  EXPECT_EQ(shown.out.rfind("level=3 stars=", 0), 0u) << shown.out;
}

TEST(Headless, TraceHasOneLinePerFrame) {
  ScratchDir scratch("cli");
  std::string dir = scratch.str();
  RunResult r = runBinary("--headless --trace --frames 12 --press-at 3 --data-dir " + dir);
  ASSERT_EQ(r.exitCode, 0);
  auto ls = lines(r.out);
  // Twelve frame lines, numbered 0 to 11, and one more line after them. That makes ls[f] the line
  // of frame f in the checks below.
  ASSERT_EQ(ls.size(), 13u);
  EXPECT_EQ(ls[0].rfind("{\"f\":0,\"state\":0,\"ball\":[", 0), 0u) << ls[0];
  for (const char* key : {"\"target\":[", "\"pattern\":0", "\"cube\":0", "\"level\":1", "\"theme\":"})
    EXPECT_NE(ls[5].find(key), std::string::npos) << key << " in " << ls[5];
  // The press at frame 3 lands on the main menu, which is still up: no drop starts.
  for (size_t f = 0; f < 12; ++f)
    EXPECT_EQ(ls[f].rfind("{\"f\":" + std::to_string(f) + ",\"state\":0,\"ball\":[0.0000,9.2379]", 0), 0u) << ls[f];
}

TEST(ProgressTool, ShowSetAndRefusals) {
  ScratchDir scratch("cli");
  std::string dir = scratch.str();
  // Having no saved progress is an ordinary answer and not a failure: the exit code is 0 and the
  // text says so.
  RunResult none = runBinary("progress show --data-dir " + dir);
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_NE(none.out.find("no progress file"), std::string::npos);
  EXPECT_EQ(runBinary("progress set level=12 stars=30 --data-dir " + dir).exitCode, 0);
  EXPECT_EQ(runBinary("progress show --data-dir " + dir).out, "level=12 stars=30 score=0\n");
  // Setting one field keeps the others: level 12 and stars 30 must survive a command that names
  // only the score.
  EXPECT_EQ(runBinary("progress set score=77 --data-dir " + dir).exitCode, 0);
  EXPECT_EQ(runBinary("progress show --data-dir " + dir).out, "level=12 stars=30 score=77\n");
  // Values below the range, above it, not numeric, unknown, absent or given twice. 4294967297 is
  // 2^32 + 1: cut to 32 bits it would become 1 and pass as a valid level. The inner quotes are for
  // the shell, which hands over ' 5' with its space and '' as an empty argument.
  for (const char* bad : {"level=0", "stars=-1", "score=-5", "level=abc", "lives=3", "", "level=100001",
                          "level=2147483647", "level=4294967297", "stars=1000001", "score=2000000001",
                          "'level= 5'", "level=+5", "level=5 level=6", "level=5 --data-dir ''"}) {
    EXPECT_EQ(runBinary(std::string("progress set ") + bad + " --data-dir " + dir).exitCode, 2) << bad;
  }
  // After all the refusals the file still holds the last good values, so a refused command writes
  // nothing, not even the valid part of "level=5 level=6".
  EXPECT_EQ(runBinary("progress show --data-dir " + dir).out, "level=12 stars=30 score=77\n");
}

// What the tool cannot do it says in one line and a non-zero exit, and it never replaces or
// loses a file that it cannot read.
TEST(ProgressTool, FailuresSayWhyAndKeepTheFile) {
  ScratchDir scratch("cli");
  std::string dir = scratch.str();
  ASSERT_EQ(runBinary("progress set level=12 --data-dir " + dir).exitCode, 0);
  // This helper captures stderr in place of stdout, so full.out below is the error message alone.
  RunResult full = runBinaryOnFullDisk("progress set level=13 --data-dir " + dir);
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(lines(full.out).size(), 1u) << full.out;
  EXPECT_NE(full.out.find("progress not saved"), std::string::npos) << full.out;
  // Level 12 is still there, so a failed write must not have cut short or emptied the old file.
  EXPECT_EQ(runBinary("progress show --data-dir " + dir).out, "level=12 stars=0 score=0\n");

  fs::remove(dir + "/playerInfo.dat");
  // A folder under the file's name gives a path that exists but cannot be read as a progress file,
  // whatever rights the test runs with.
  fs::create_directories(dir + "/playerInfo.dat");
  RunResult shown = runBinaryStderr("progress show --data-dir " + dir);
  EXPECT_EQ(shown.exitCode, 1);
  EXPECT_NE(shown.out.find("it is a folder"), std::string::npos) << shown.out;
  EXPECT_TRUE(fs::is_directory(dir + "/playerInfo.dat"));  // showing changes nothing
  // Unlike show, set may go ahead: it moves the unreadable entry aside under a name that starts
  // with playerInfo.dat.damaged- and reports where it went.
  RunResult set = runBinaryStderr("progress set level=3 --data-dir " + dir);
  EXPECT_EQ(set.exitCode, 0) << set.out;
  EXPECT_NE(set.out.find("kept in " + dir + "/playerInfo.dat.damaged-"), std::string::npos) << set.out;
  // Nothing could be read from the old entry, so the fields not named in the command start from 0.
  EXPECT_EQ(runBinary("progress show --data-dir " + dir).out, "level=3 stars=0 score=0\n");
}

TEST(CommandLine, BadArgumentsGiveOneLineAndTheUsage) {
  // The large numbers are chosen to look harmless once cut down. 4294967297 would wrap to 1 in 32
  // bits and 4294967312 to 16, while 2147483648 is one more than a signed 32-bit int holds and
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed could hold.
  for (const char* args : {"--headless --frames", "--headless --frames x", "--headless --screen 10by20",
                           "--headless --press-at 1,,2", "--headless --until-level 0", "--nonsense",
                           "progress", "--capture-at nopath",
                           // numbers are never cut to fit
                           "--headless --frames 4294967297", "--headless --frames 2147483648",
                           "--headless --frames -1", "--headless --seed 18446744073709551616",
                           "--headless --until-level 100001", "--headless --press-at 4294967297",
                           "--headless --screen 4294967312x960", "--offscreen --capture-at 4294967297:x.png",
                           // nothing loose is taken for something meant
                           "--headless --frames ' 5'", "--headless --frames +5", "--headless --press-at 1,2,",
                           "--headless --press-at ,1", "--headless --screen ' 540x960'",
                           "--headless --frames 5 --frames 6", "--headless --headless", "--headless --autoplay --autoplay",
                           "--headless --data-dir ''", "--headless --data-dir a --data-dir b",
                           // options that would be ignored where they are given
                           "--headless --capture-at 1:x.png", "--headless --window 540x960", "--headless --offscreen",
                           "--offscreen --trace", "--offscreen --until-level 3", "--demo --autoplay"}) {
    // Stdout is thrown away here, so the message and the usage must both arrive on stderr.
    RunResult r = runBinaryStderr(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    auto ls = lines(r.out);
    ASSERT_FALSE(ls.empty()) << args;
    EXPECT_EQ(ls[0].rfind("splodge-pop: ", 0), 0u) << args << ": " << ls[0];
    EXPECT_EQ(ls[1].rfind("usage: ", 0), 0u) << args;
  }
}

TEST(CommandLine, AWindowRunThatCannotDoItsJobSaysSoAndFails) {
  ScratchDir scratch("cli");
  const std::string dir = scratch.str();
  // The folder "missing" is never created, so the arguments are valid and the write itself fails.
  // That is why the exit code is 1, where a bad argument gives 2.
  RunResult capture = runBinaryStderr("--offscreen --frames 2 --capture-at 1:" + dir + "/missing/shot.png --data-dir " + dir);
  EXPECT_EQ(capture.exitCode, 1);
  EXPECT_EQ(lines(capture.out).front(), "splodge-pop: could not write the capture " + dir + "/missing/shot.png");
  // No display to be had: SDL would fall back to drawing where nobody sees it.
  RunResult noDisplay = runShell("env -u SDL_VIDEODRIVER DISPLAY=:987654 WAYLAND_DISPLAY=splodge-none " +
                                 std::string(SPLODGE_BINARY) + " --frames 3 --data-dir " + dir + " 2>&1 >/dev/null");
  EXPECT_EQ(noDisplay.exitCode, 1);
  EXPECT_NE(noDisplay.out.find("splodge-pop: no display to show the window on"), std::string::npos) << noDisplay.out;
  // A variable set in front of a command holds for that command alone, so the test's own
  // environment stays as it was. The order of the redirections matters too: stderr is first joined
  // to the captured pipe, and only then is stdout discarded.
  RunResult noDriver = runShell("SDL_VIDEODRIVER=no-such-driver " + std::string(SPLODGE_BINARY) +
                                " --frames 3 --data-dir " + dir + " 2>&1 >/dev/null");
  EXPECT_EQ(noDriver.exitCode, 1);
  EXPECT_EQ(noDriver.out.rfind("splodge-pop: cannot open a window: ", 0), 0u) << noDriver.out;
}

// The binary finds its config beside itself or in its install prefix, wherever the source tree
// is, and says plainly when the folder it was pointed at or looked for is not there.
TEST(Config, FoundFromTheBinaryAndMissingFoldersAreNamed) {
  ScratchDir scratch("cli");
  const std::string dir = scratch.str();
  const std::string data = " --headless --frames 3 --data-dir " + dir + "/data";
  // A folder named by the variable must exist. The program is expected to stop there rather than
  // fall back to the config it could find by itself.
  RunResult wrong = runShell("SPLODGE_CONFIG_DIR=" + dir + "/nowhere " + std::string(SPLODGE_BINARY) + data +
                             " 2>&1 >/dev/null");
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_EQ(wrong.out, "splodge-pop: the config folder " + dir + "/nowhere (from SPLODGE_CONFIG_DIR) is missing\n");

  const std::string build = fs::path(SPLODGE_BINARY).parent_path().string();
  // The folder of the built binary serves as the build tree for the install step. The rest of the
  // test needs this copy, so a failed install ends it here.
  ASSERT_EQ(runShell("cmake --install " + build + " --prefix " + dir + "/prefix >/dev/null 2>&1").exitCode, 0);
  // Running from / with the variable removed leaves the binary's own location as the lead to its
  // config, so a config folder in the working directory cannot hide a mistake.
  RunResult installed = runShell("cd / && env -u SPLODGE_CONFIG_DIR " + dir + "/prefix/bin/splodge-pop" + data);
  EXPECT_EQ(installed.exitCode, 0);
  EXPECT_EQ(lines(installed.out).back().rfind("{\"ev\":\"end\",\"f\":3,", 0), 0u) << installed.out;

  fs::create_directories(dir + "/alone");
  // The binary alone is copied out of the prefix, so there is no config folder beside it and the
  // search has to fail. The message must name the places tried, starting with the one beside the
  // binary.
  fs::copy_file(dir + "/prefix/bin/splodge-pop", dir + "/alone/splodge-pop");
  RunResult alone = runShell("cd / && env -u SPLODGE_CONFIG_DIR " + dir + "/alone/splodge-pop" + data + " 2>&1 >/dev/null");
  EXPECT_EQ(alone.exitCode, 2);
  EXPECT_NE(alone.out.find("no config folder found (looked in " + dir + "/alone/config, "), std::string::npos)
      << alone.out;
}
