// The whole game, headless: a rewarded ad watched from the failure panel puts the ball back in
// play through the object tagged "GameController", and the sound comes back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdInitialize.h"
#include "ads_test_support.h"
#include "app/game_session.h"
#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "platform/ui/button.h"

namespace {

// Simulated frames per second: frames() steps the scene by 1/30 s, so n * kFps frames stand for n
// seconds of play without any real waiting.
constexpr int kFps = 30;

class RewardedContinue : public ::testing::Test {
 protected:
  // The globals are static and outlive a session, so they are reset before create() and no earlier
  // test can leak stars or a level into this one. The one frame at the end lets the new scene
  // settle before a test looks for its buttons.
  void SetUp() override {
    GlobalVariables::ResetToDefaults();
    SessionOptions o;
    o.dataDir = dir.str();
    std::string error;
    session = GameSession::create(o, error);
    ASSERT_TRUE(session) << error;
    frames(1);
  }
  // The session goes first, so the defaults are written last and nothing done during its teardown
  // can leave values behind.
  void TearDown() override {
    session.reset();
    GlobalVariables::ResetToDefaults();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) session->scene().Frame(1.0f / kFps);
  }
  platform::GameObject* find(const std::string& name) { return session->scene().FindByName(name); }
  // When the object is missing, ASSERT_NE leaves this helper alone: the test is marked as failed,
  // but its body goes on to the next line.
  void click(const std::string& name) {
    platform::GameObject* g = find(name);
    ASSERT_NE(g, nullptr) << name;
    g->GetComponent<platform::Button>()->Click();
  }

  ads_test::ScratchDir dir;
  std::unique_ptr<GameSession> session;
};

TEST_F(RewardedContinue, TheRewardContinuesTheLevelAndTheCloseLoadsTheNextAd) {
  click("PlayButton");
  click("World1");
  frames(2 * kFps);  // the SDK starts and both ads load
  AdInitialize* ads = AdInitialize::_instance;
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(ads->RewardedAdReady());

  Game_Controller* gc = session->controller();
  gc->LevelFailed();
  // 30 * 3 / 2 + 1 = 46 frames, just over a second and a half, before the panel is expected to be
  // up.
  frames(kFps * 3 / 2 + 1);
  ASSERT_TRUE(gc->Death_panel->activeInHierarchy());
  ASSERT_TRUE(gc->ContinueAdButton->activeSelf()) << "no stars, an ad ready: the ad is the offer";

  gc->ContinueAdButton->GetComponent<platform::Button>()->Click();
  // The sound must be off as soon as the click returns, with no frame run in between.
  EXPECT_EQ(session->mixer().listenerVolume, 0);
  auto& network = *session->services().ads;
  ASSERT_EQ(network.overlay().kind, platform::AdKind::Rewarded);
  frames(6 * kFps);  // the reward needs the whole countdown
  ASSERT_TRUE(network.closeOverlay());
  frames(1);

  EXPECT_EQ(session->mixer().listenerVolume, 1);
  EXPECT_FALSE(gc->Death_panel->activeSelf());
  EXPECT_TRUE(gc->Player->activeSelf());
  EXPECT_EQ(GlobalVariables::stars, 0) << "an ad continue costs no stars";
  frames(2 * kFps);
  EXPECT_TRUE(ads->RewardedAdReady()) << "the close asked for the next rewarded ad";
}

}  // namespace
