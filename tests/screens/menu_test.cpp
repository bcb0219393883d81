// The main menu: the play button, and the restart reload that skips straight to level select.
#include <gtest/gtest.h>

#include <ostream>

#include "screens_test_support.h"

using screens_test::UiSceneTest;

namespace {

struct RestartCase {
  const char* name;
  bool sceneRestart;
};

std::ostream& operator<<(std::ostream& os, const RestartCase& c) { return os << c.name; }

class MenuAtCreation : public UiSceneTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(MenuAtCreation, ARestartOpensTheLevelSelectAndClearsTheFlag) {
  GlobalVariables::sceneRestart = GetParam().sceneRestart;
  saveLevel(9);
  load();
  EXPECT_EQ(active(ui.MainMenu), !GetParam().sceneRestart);
  EXPECT_EQ(active(ui.LevelMenu), GetParam().sceneRestart);
  EXPECT_FALSE(GlobalVariables::sceneRestart);
  if (GetParam().sceneRestart) {
    // The screen refreshed as it opened: world 1 finished, world 2 open.
    EXPECT_TRUE(active(ui.WorldButtons[0]->Find("ClearedImage")));
    EXPECT_TRUE(interactable(ui.WorldButtons[1]));
  }
}

INSTANTIATE_TEST_SUITE_P(Flag, MenuAtCreation,
                         ::testing::Values(RestartCase{"restart", true}, RestartCase{"fresh", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiSceneTest, ASceneReloadedForARestartLandsOnTheLevelSelect) {
  load();
  ASSERT_TRUE(active(ui.MainMenu));
  GlobalVariables::sceneRestart = true;
  rig.scene.RequestReload();
  rig.frames(1);
  EXPECT_EQ(rig.scene.loadCount(), 2);
  EXPECT_FALSE(active(ui.MainMenu));
  EXPECT_TRUE(active(ui.LevelMenu));
  EXPECT_FALSE(GlobalVariables::sceneRestart);

  // A reload without the flag (not a restart) starts on the main menu again.
  rig.scene.RequestReload();
  rig.frames(1);
  EXPECT_TRUE(active(ui.MainMenu));
  EXPECT_FALSE(active(ui.LevelMenu));
}

TEST_F(UiSceneTest, PlayLeavesTheMainMenuForTheLevelSelect) {
  saveLevel(2);
  load();
  platform::log().clearCaptured();
  click(ui.PlayButton);
  EXPECT_FALSE(active(ui.MainMenu));
  EXPECT_TRUE(active(ui.LevelMenu));
  EXPECT_TRUE(logged("Level No = 1"));
}

}  // namespace
