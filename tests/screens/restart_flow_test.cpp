// The whole game, headless: the failure panel's restart lands on the level select with the sound
// off, and leaving the level select brings the sound back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_session.h"
#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "platform/ui/button.h"
#include "screens_test_support.h"

namespace {

// Drives a complete session without the shared fixture, by clicking buttons by name and stepping
// frames by hand. It goes from menu to play, forces a failure, restarts, and checks flags, panels
// and volume on both sides of the reload. Progress globals are static, so they are reset before
// and after.
TEST(RestartFlow, RestartReloadsOntoTheLevelSelectAndPlayRestoresTheSound) {
  GlobalVariables::ResetToDefaults();
  screens_test::ScratchDir dir;
  SessionOptions o;
  o.dataDir = dir.str();
  std::string error;
  auto session = GameSession::create(o, error);
  ASSERT_TRUE(session) << error;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) session->scene().Frame(1.0f / 30);
  };
  // Looks the name up on every call, because the reload replaces the scene's objects and a kept
  // pointer would go stale.
  auto find = [&](const char* name) { return session->scene().FindByName(name); };
  auto click = [&](const char* name) { find(name)->GetComponent<platform::Button>()->Click(); };
  frames(1);
  ASSERT_TRUE(find("MainMenu")->activeSelf());

  click("PlayButton");
  click("World1");
  frames(5);
  session->controller()->LevelFailed();
  // At 30 frames a second this gives the failure panel about 1.7 seconds to appear.
  frames(50);
  ASSERT_TRUE(find("Death_panel")->activeSelf());
  click("RestartButton");
  EXPECT_EQ(session->mixer().listenerVolume, 0);
  frames(2);

  EXPECT_EQ(session->scene().loadCount(), 2);
  EXPECT_FALSE(find("MainMenu")->activeSelf());
  EXPECT_TRUE(find("LevelMenu")->activeSelf());
  EXPECT_FALSE(GlobalVariables::sceneRestart);
  EXPECT_EQ(session->mixer().listenerVolume, 0) << "quiet while the map is up";
  click("World1");
  EXPECT_EQ(session->mixer().listenerVolume, 1);
  EXPECT_FALSE(find("LevelMenu")->activeSelf());
  EXPECT_TRUE(session->services().ads->banner().visible);
  session.reset();
  GlobalVariables::ResetToDefaults();
}

}  // namespace
