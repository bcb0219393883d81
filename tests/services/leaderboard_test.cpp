/*
 * Submits scores to LocalLeaderboard, runs update to collect the callbacks, then often opens a
 * second board on the same path to see what was really stored. A submission reports through its
 * callback only from update, whether it was accepted or refused. The file holds one board id, a
 * tab and a score per line, and the last test feeds it damaged lines directly.
 */
#include "platform/services/leaderboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "services_test_support.h"

using platform::LocalLeaderboard;
using services_test::LogCapture;
using services_test::TempDir;

namespace {

const std::string kBoard = "splodge_high_score";

TEST(LocalLeaderboardTest, KeepsTheTenBestPerBoardAndSurvivesReopen) {
  TempDir dir;
  const std::string path = dir.file("leaderboard.txt");
  std::vector<bool> results;
  {
    LocalLeaderboard board(path, true);
    // Unsorted on purpose, with a duplicate 77 that must be kept twice and a value too large for
    // 32 bits. Sorted, the tenth is 8, so 5, 3, 1, 0 and -2 drop out.
    const int64_t scores[] = {5, 120, 3, 77, 77, 9000000000LL, 0, 41, 8, 63, 12, 300, 1, 64, -2};
    for (int64_t s : scores) board.submitScore(s, kBoard, [&](bool ok) { results.push_back(ok); });
    // A null callback is allowed, which is why 15 results are expected from 16 submissions.
    board.submitScore(999, "other_board_000001", nullptr);
    EXPECT_TRUE(results.empty()) << "done is delivered in update";
    board.update();
    EXPECT_EQ(results, std::vector<bool>(15, true));
    board.update();
    EXPECT_EQ(results.size(), 15u) << "each callback once";
  }
  const std::vector<int64_t> best = {9000000000LL, 300, 120, 77, 77, 64, 63, 41, 12, 8};
  LocalLeaderboard reopened(path, true);
  EXPECT_EQ(reopened.best(kBoard), best);
  EXPECT_EQ(reopened.best("other_board_000001"), std::vector<int64_t>{999});
  EXPECT_TRUE(reopened.best("unknown").empty());
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // A score below the tenth leaves the board as it is but is still accepted.
  bool accepted = false;
  reopened.submitScore(2, kBoard, [&](bool ok) { accepted = ok; });
  reopened.update();
  EXPECT_TRUE(accepted);
  EXPECT_EQ(reopened.best(kBoard), best);
}

TEST(LocalLeaderboardTest, RefusedSubmissionsReportFalseAndStoreNothing) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string path;
    bool signedIn;
    std::string boardId;
  };
  const Case cases[] = {
      {"signed out", dir.file("a.txt"), false, kBoard},
      {"tab in board id", dir.file("b.txt"), true, "bad\tboard"},
      {"unwritable file", "/nonexistent-splodge-dir/lb.txt", true, kBoard},
  };
  LogCapture logs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalLeaderboard board(c.path, c.signedIn);
    EXPECT_EQ(board.isSignedIn(), c.signedIn);
    int calls = 0;
    // Starts true so that only a callback reporting false can satisfy the check below.
    bool ok = true;
    board.submitScore(50, c.boardId, [&](bool r) {
      ++calls;
      ok = r;
    });
    EXPECT_EQ(calls, 0);
    board.update();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    // Opened as signed in even for the signed-out case, to look at the stored scores themselves.
    LocalLeaderboard again(c.path, true);
    EXPECT_TRUE(again.best(c.boardId).empty());
  }
}

TEST(LocalLeaderboardTest, UnreadableLinesAreSkippedAndTheRestKept) {
  TempDir dir;
  const std::string path = dir.file("leaderboard.txt");
  std::ofstream(path) << kBoard << "\t40\n"
                      << "garbage\n"
                      << kBoard << "\tabc\n"
                      << kBoard << "\t99999999999999999999999\n"
                      << kBoard << "\t70\n";
  LogCapture logs;
  LocalLeaderboard board(path, true);
  EXPECT_EQ(board.best(kBoard), (std::vector<int64_t>{70, 40}));
  // Three lines are bad (no tab, not a number, too big for int64_t), yet they share a single log
  // line.
  EXPECT_EQ(logs.lines().size(), 1u);
}

}  // namespace
