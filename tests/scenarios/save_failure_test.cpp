// A full disk in the middle of play: the completion that only lives in memory survives the
// level select's reload of the progress, and the player is told once that it was not saved.
#include "../support/full_disk.h"
#include "game_fixture.h"

namespace {
bool active(platform::GameObject* g) { return g && g->activeInHierarchy(); }
}  // namespace

TEST_F(GameTest, AFailedSaveIsNeitherUndoneByTheLevelSelectNorUnsaid) {
  start({5, 0, 40});
  play();
  platform::GameObject* notice = find("SaveNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(active(notice));
  FullDisk full;
  ball()->cube = gc()->cube_to_cross_level - 1;
  burstOne();
  ASSERT_TRUE(runUntil([this] { return active(gc()->LevelCompletePanel); }, 120));
  EXPECT_EQ(GlobalVariables::level, 6);
  EXPECT_TRUE(active(notice));
  ASSERT_TRUE(clickButton("LevelContinueButton"));  // the end of world 1 opens the level select
  ASSERT_TRUE(active(gc()->LevelMenu));
  EXPECT_EQ(GlobalVariables::level, 6);
  auto* world2 = find("World2")->GetComponent<platform::Button>();
  EXPECT_TRUE(world2->interactable);
  ASSERT_TRUE(runUntil([&] { return !active(notice); }, 120));
  gc()->StarCollect();  // another failing save in the same run of failures
  frames(2);
  EXPECT_FALSE(active(notice));
  EXPECT_EQ(GlobalVariables::stars, 1);
}
