// What leaves the game about a player's progress, in the real scene: the analytics events of a
// level's start, failure and completion, the score sent to the leaderboard on a failure when
// signed in, and the labels the panels show.
#include <cstdlib>
#include <fstream>
#include <vector>

#include "game_fixture.h"
#include "platform/services/leaderboard.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"

namespace {

class Reports : public GameTest {
 protected:
  void TearDown() override {
    ::unsetenv("SPLODGE_LEADERBOARD_SIGNED_IN");
    GameTest::TearDown();
  }
  // The analytics file's lines, as the service wrote them.
  std::vector<std::string> analytics() {
    std::ifstream in(dataDir() + "/analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::string event(const char* status, int level) {
    return std::string("{\"ev\":\"progress\",\"status\":\"") + status + "\",\"level\":" + std::to_string(level) + "}";
  }
  std::string text(platform::Text* t) { return t->text; }
};

TEST_F(Reports, EachLevelReportsItsStartAndHowItEnded) {
  start({3, 15, 10});
  play();
  failBeside();
  ASSERT_TRUE(clickButton("ContinueButton"));
  frames(20);  // the continue's half-second recycle puts the ball back once more
  completeLevel();
  ASSERT_TRUE(clickButton("LevelContinueButton"));
  EXPECT_EQ(analytics(), (std::vector<std::string>{event("start", 3), event("fail", 3), event("complete", 3),
                                                    event("start", 4)}));
}

TEST_F(Reports, AFailureSendsTheScoreToTheLeaderboardOnlyWhenSignedIn) {
  for (bool signedIn : {true, false}) {
    if (signedIn) ::setenv("SPLODGE_LEADERBOARD_SIGNED_IN", "1", 1);
    start({3, 0, 10});
    play();
    burstOne();  // 3 more points
    failBeside();
    frames(2);  // the submission finishes on a later frame
    auto* board = dynamic_cast<platform::LocalLeaderboard*>(session_->services().leaderboard.get());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->best("splodge_high_score"), signedIn ? std::vector<int64_t>{13} : std::vector<int64_t>{})
        << (signedIn ? "signed in" : "not signed in");
    TearDown();
    SetUp();
  }
}

TEST_F(Reports, ThePanelsAndTheHudShowTheScoreAndTheLevel) {
  start({3, 15, 10});
  play();
  EXPECT_EQ(text(gc()->level_text), "Level 3");
  EXPECT_EQ(text(gc()->panel_level_text), "Level 3");
  EXPECT_EQ(text(ball()->score_text), "10") << "the score on file, before any burst";
  burstOne();
  ASSERT_TRUE(runUntil([this] { return ballReady(); }, 90));
  EXPECT_EQ(text(ball()->score_text), "13");
  failBeside();
  EXPECT_EQ(text(gc()->Final_score_on_death), "13");
  ASSERT_TRUE(clickButton("ContinueButton"));
  frames(20);  // the continue's half-second recycle puts the ball back once more
  completeLevel();
  EXPECT_EQ(text(gc()->levelCompleteScore), std::to_string(GlobalVariables::score));
  ASSERT_TRUE(clickButton("LevelContinueButton"));
  EXPECT_EQ(text(gc()->level_text), "Level 4");
  EXPECT_EQ(text(gc()->panel_level_text), "Level 3") << "set at scene start only";
}

}  // namespace
