// Sharing and the rate prompt as a player meets them in the whole game: the share buttons on the
// panels that follow a burst, and the prompt once enough levels have been completed.
#include <algorithm>
#include <vector>

#include "game_fixture.h"
#include "platform/services/services.h"

namespace {

// Plays whole levels through the fixture, then looks at what reached the share sheet and the rate
// prompt. Sharing is observed by swapping a recording sheet into the running session; the prompt
// is read from the session's own service. Both tests loop over cases, and each case starts its own
// game and rebuilds the fixture at the end.
bool active(platform::GameObject* g) { return g && g->activeInHierarchy(); }

class KeptShares : public platform::ShareSheet {
 public:
  void share(const platform::ShareRequest& r) override { requests.push_back(r); }
  std::vector<platform::ShareRequest> requests;
};

class SharePlayTest : public GameTest {
 protected:
  // The session owns the sheet after the move; the returned raw pointer is good only while that
  // session keeps this sheet, so fetch a new one after each start().
  KeptShares* keepShares() {
    auto kept = std::make_unique<KeptShares>();
    KeptShares* k = kept.get();
    session_->services().share = std::move(kept);
    return k;
  }
  void missBesideTheTarget() {
    ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0 && active(ball()->gameObject()); }));
    stopAt(3.0f, 5);
  }
};

}  // namespace

TEST_F(SharePlayTest, ThePanelsAfterABurstShareItsScreenshot) {
  struct Case {
    const char* what;
    int bursts;  // level 2 asks for 3
    bool miss;
    const char* panel;
    const char* button;
    bool attached;
  };
  for (Case c : {Case{"level complete", 3, false, "LevelCompletePanel", "LevelCompleteShareButton", true},
                 Case{"failure after a burst", 1, true, "Death_panel", "DeathShareButton", true},
                 Case{"failure before any burst", 0, true, "Death_panel", "DeathShareButton", false}}) {
    SCOPED_TRACE(c.what);
    start({2, 0, 10});
    play();
    KeptShares* shares = keepShares();
    // With 3 bursts asked for, three complete the level, while one or none leaves it open for the
    // miss to fail.
    for (int i = 0; i < c.bursts; ++i) burstOne();
    if (c.miss) missBesideTheTarget();
    ASSERT_TRUE(runUntil([&] { return active(find(c.panel)); }, 150));
    tapButton(c.button);
    ASSERT_EQ(shares->requests.size(), 1u);
    const platform::ShareRequest& r = shares->requests[0];
    EXPECT_EQ(r.subject, "Splodge Pop");
    if (c.attached) {
      ASSERT_TRUE(r.file.has_value());
      EXPECT_EQ(*r.file, session_->device().dataDir + "/screenshot.png");
      const auto& asked = session_->device().pendingCaptures();  // the burst's capture, not drawn headless
      EXPECT_NE(std::find(asked.begin(), asked.end(), *r.file), asked.end());
    } else {
      EXPECT_FALSE(r.file.has_value());
    }
    // The framework runs this pair only once around the whole body, so each case repeats it; the
    // last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

namespace {

// Low thresholds: one app start, two completed levels, five seconds of play, an hour of real time.
class RatePlayTest : public SharePlayTest {
 protected:
  void SetUp() override {
    SharePlayTest::SetUp();
    for (auto [key, value] : {std::pair{"SPLODGE_RATE_MIN_APP_STARTS", "1"}, {"SPLODGE_RATE_MIN_CUSTOM_EVENTS", "2"},
                              {"SPLODGE_RATE_MIN_PLAY_SECONDS", "5"}, {"SPLODGE_RATE_MIN_REAL_SECONDS", "3600"}})
      ::setenv(key, value, 1);
  }
  // Environment variables outlive the fixture, so they are removed here or later tests in the
  // process would inherit the low thresholds.
  void TearDown() override {
    for (const char* key : {"SPLODGE_RATE_MIN_APP_STARTS", "SPLODGE_RATE_MIN_CUSTOM_EVENTS",
                            "SPLODGE_RATE_MIN_PLAY_SECONDS", "SPLODGE_RATE_MIN_REAL_SECONDS"})
      ::unsetenv(key);
    SharePlayTest::TearDown();
  }
  // Bursts until the panel shows, waiting after each for either the panel or the next drop. A
  // fatal failure inside burstOne returns only from that helper, so it is checked here to keep the
  // loop from running on.
  void completeLevel() {
    while (!active(gc()->LevelCompletePanel)) {
      burstOne();
      ASSERT_FALSE(HasFatalFailure());
      runUntil([this] { return active(gc()->LevelCompletePanel) || ball()->game_started == 0; }, 120);
    }
    ASSERT_TRUE(clickButton("LevelContinueButton"));
  }
  const platform::LocalRatePrompt& prompt() {
    return dynamic_cast<const platform::LocalRatePrompt&>(*session_->services().rate);
  }
};

}  // namespace

TEST_F(RatePlayTest, ThePromptAppearsAtTheNextSceneStartOnceEnoughLevelsAreDone) {
  struct Case {
    const char* what;
    int levels;
    double realSeconds;
    bool shown;
  };
  // The first two cases each miss one condition: 1 level of 2, then 1800 seconds of 3600. Starting
  // at level 2, two completions stop short of level 5, whose continue button opens the level
  // select instead of the next level.
  for (Case c : {Case{"one level short", 1, 3600, false}, Case{"an hour not yet passed", 2, 1800, false},
                 Case{"every condition met", 2, 3600, true}}) {
    SCOPED_TRACE(c.what);
    start({2, 0, 10});
    play();
    for (int i = 0; i < c.levels; ++i) completeLevel();
    EXPECT_EQ(prompt().state().customEvents, c.levels);
    EXPECT_FALSE(prompt().view().visible) << "asked only when a scene starts";
    session_->device().advance(c.realSeconds);
    // Failing the level brings up the panel whose restart button reloads the scene, giving the
    // prompt its next scene start.
    missBesideTheTarget();
    ASSERT_TRUE(runUntil([this] { return active(gc()->Death_panel); }, 150));
    ASSERT_TRUE(clickButton("RestartButton"));
    frames(2);
    EXPECT_EQ(prompt().view().visible, c.shown);
    TearDown();
    SetUp();
  }
}
