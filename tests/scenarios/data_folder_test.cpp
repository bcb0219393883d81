// Two games in one process, each with its own data folder: each reads and writes only the
// progress file in its own folder. The progress values themselves are the process's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/scratch_dir.h"
#include "app/game_session.h"
#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "levelflow/PlayerData.h"
#include "world/CameraShake.h"

namespace {

std::unique_ptr<GameSession> openGame(const std::string& dir) {
  SessionOptions o;
  o.dataDir = dir;
  std::string error;
  std::unique_ptr<GameSession> g = GameSession::create(o, error);
  EXPECT_TRUE(g) << error;
  if (g) g->scene().Frame(1.0f / 30.0f);
  return g;
}

// The level on file in `dir`, or 0 when there is no readable file.
int levelOnFile(const std::string& dir) {
  PlayerData d;
  std::string why;
  return GlobalVariables::ReadProgressFile(dir, d, why) == GlobalVariables::FileState::Loaded ? d.level : 0;
}

}  // namespace

TEST(DataFolders, EachGameReadsAndSavesOnlyItsOwnFolder) {
  ScratchDir a("folder_a"), b("folder_b");
  CameraShake::shakeDuration = 0;
  GlobalVariables::ResetToDefaults();
  GlobalVariables::level = 7;
  ASSERT_TRUE(GlobalVariables::Save(a.str()));
  GlobalVariables::ResetToDefaults();

  std::unique_ptr<GameSession> first = openGame(a.str());
  ASSERT_TRUE(first);
  EXPECT_EQ(GlobalVariables::level, 7) << "read from its own folder";
  GlobalVariables::ResetToDefaults();
  std::unique_ptr<GameSession> second = openGame(b.str());
  ASSERT_TRUE(second);
  EXPECT_EQ(GlobalVariables::level, 1) << "nothing of the other folder's progress";

  GlobalVariables::level = 3;
  second->controller()->StarCollect();  // a collected star is saved at once
  EXPECT_EQ(levelOnFile(b.str()), 3);
  EXPECT_EQ(levelOnFile(a.str()), 7) << "the other game's file is left alone";
  GlobalVariables::level = 12;
  first->controller()->StarCollect();
  EXPECT_EQ(levelOnFile(a.str()), 12);
  EXPECT_EQ(levelOnFile(b.str()), 3);

  second.reset();
  first.reset();
  GlobalVariables::ResetToDefaults();
}
