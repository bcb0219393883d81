// Applying the level table: fall force, ball scale, the one active hazard pattern, target count.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "../support/scratch_dir.h"
#include "ball/Ball_player.h"
#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "platform/testing/headless_rig.h"

using namespace platform;

namespace {

// These tests apply the level table to a scene built by hand and check the fall force, ball scale,
// active pattern and target count it leaves. Each test sets the global level, calls
// upgrade_level_variables on the controller, then reads the results from the ball, the controller
// and the children of enemy1. The level is process-wide, so the constructor resets it before the
// scene loads.
struct TableScene {
  HeadlessRig rig;
  Game_Controller* gc = nullptr;
  Ball_player* ball = nullptr;
  GameObject* enemy1 = nullptr;

  ScratchDir scratch{"level_table"};

  TableScene() {
    rig.device.dataDir = scratch.str();
    GlobalVariables::ResetToDefaults();
    rig.scene.Load([this](Scene& s) {
      // Plain holders: the behaviours' own frame steps are not under test here.
      GameObject* c = s.CreateObject("GameController");
      gc = c->AddComponent<Game_Controller>();
      gc->setEnabled(false);
      GameObject* b = s.CreateObject("Player");
      ball = b->AddComponent<Ball_player>();
      ball->setEnabled(false);
      enemy1 = s.CreateObject("enemy1");
      // Creation order gives the child index, so child(i) is pattern i; the table reaches index
      // 34, which needs all 35.
      for (int i = 0; i < 35; ++i) s.CreateObject("pattern" + std::to_string(i), enemy1);
      gc->ball_player = ball;
      gc->enemy1 = enemy1;
    });
  }
  int activeCount() const {
    int n = 0;
    for (size_t i = 0; i < enemy1->childCount(); ++i) n += enemy1->child(i)->activeSelf();
    return n;
  }
};

}  // namespace

// One scene serves all rows, so each row must also switch off the pattern left by the row before:
// level 4 turns on child 19 and must turn off child 0 from level 3.
TEST(LevelTable, RowsOfTheTableLevels) {
  TableScene t;
  EXPECT_EQ(t.gc->cube_to_cross_level, 100000);  // before the first application
  struct Case { int level; float g; int pattern; int targets; };
  for (Case c : {Case{1, 10, 0, 3}, Case{3, 10, 0, 4}, Case{4, 10, 19, 5}, Case{5, 11, 1, 5}, Case{12, 18, 30, 6},
                 Case{33, 30, 28, 9}, Case{39, 35, 12, 10}}) {
    GlobalVariables::level = c.level;
    t.ball->transform().localScale = {2.5f, 2.5f, 2.5f};  // not the default, so the reset shows
    t.gc->upgrade_level_variables();
    EXPECT_FLOAT_EQ(t.ball->g, c.g) << c.level;
    EXPECT_EQ(t.ball->transform().localScale, Vec3(1, 1, 1));
    EXPECT_EQ(t.gc->enemy, t.enemy1->child(c.pattern)) << c.level;
    EXPECT_TRUE(t.gc->enemy->activeSelf());
    EXPECT_EQ(t.activeCount(), 1) << c.level;
    EXPECT_EQ(t.gc->cube_to_cross_level, c.targets) << c.level;
  }
}

TEST(LevelTable, EndlessLevelsUseTheLastRowWithARandomPatternFromOneTo29) {
  TableScene t;
  std::set<int> seen;
  for (int level : {40, 41, 100, 1000}) {
    GlobalVariables::level = level;
    for (int k = 0; k < 60; ++k) {
      // Children 0 and 34 lie outside the random range, so no draw can pick them; a count of one
      // proves that stale patterns are switched off.
      t.enemy1->child(0)->SetActive(true);
      t.enemy1->child(34)->SetActive(true);
      t.gc->upgrade_level_variables();
      ASSERT_EQ(t.activeCount(), 1);
      // Stays -1 when the chosen enemy is not a child of enemy1, which fails the lower bound
      // below.
      int idx = -1;
      for (size_t i = 0; i < 35; ++i)
        if (t.enemy1->child(i) == t.gc->enemy) idx = int(i);
      ASSERT_GE(idx, 1);
      ASSERT_LE(idx, 29);
      seen.insert(idx);
      EXPECT_FLOAT_EQ(t.ball->g, 35);
      EXPECT_EQ(t.gc->cube_to_cross_level, 10);
      t.rig.frames(1);  // the next draw comes from a later millisecond
    }
  }
  // Four levels of 60 draws give 240 picks among 29 patterns; a stuck draw would leave just one
  // index here.
  EXPECT_GT(seen.size(), 10u);
}

TEST(LevelTable, TheFirstThirtyNineLevelsUseEveryPatternAndTheFallOnlyGetsHarder) {
  TableScene t;
  std::map<int, int> uses;  // pattern -> levels
  float lastG = 0;
  int lastTargets = 0;
  for (int level = 1; level <= 39; ++level) {
    GlobalVariables::level = level;
    t.gc->upgrade_level_variables();
    int pattern = -1;
    for (size_t i = 0; i < t.enemy1->childCount(); ++i)
      if (t.enemy1->child(i) == t.gc->enemy) pattern = int(i);
    // An enemy that matches no child is counted under -1, a key the expected map lacks.
    ++uses[pattern];
    EXPECT_GE(t.ball->g, lastG) << "level " << level;
    EXPECT_GE(t.gc->cube_to_cross_level, lastTargets) << "level " << level;
    EXPECT_GE(t.ball->g, 10);
    EXPECT_LE(t.ball->g, 35);
    EXPECT_GE(t.gc->cube_to_cross_level, 3);
    EXPECT_LE(t.gc->cube_to_cross_level, 10);
    lastG = t.ball->g;
    lastTargets = t.gc->cube_to_cross_level;
  }
  // The counts add up to the 39 levels: 35 patterns once each, two more for pattern 0, and one
  // more each for 19 and 30.
  std::map<int, int> expected;
  for (int p = 0; p <= 34; ++p) expected[p] = 1;
  expected[0] = 3;
  expected[19] = 2;
  expected[30] = 2;
  EXPECT_EQ(uses, expected);
}
