// The level select screen: which worlds show as cleared, open or locked for the saved level, the
// endless button, and what a press of an open world does.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "ball/Ball_player.h"
#include "screens/LevelManager.h"
#include "screens_test_support.h"

using platform::GameObject;
using screens_test::UiSceneTest;

namespace {

enum class Look { Cleared, Open, Locked };

struct SelectCase {
  int level;
  int cleared;  // worlds 1..cleared are finished
  int badge;    // the open world's level badge, 1..5 (0: no world is open)
  bool endless;
};

std::ostream& operator<<(std::ostream& os, const SelectCase& c) { return os << "level " << c.level; }

class LevelSelectScreen : public UiSceneTest {
 protected:
  // The look of world button i, checked against every part that tells the looks apart.
  Look look(int i) {
    GameObject* b = ui.WorldButtons[i];
    const bool cleared = active(b->Find("ClearedImage")), lock = active(b->Find("LockImage"));
    const bool number = active(b->Find("WorldNumber")), level = active(b->Find("LevelNumber"));
    if (cleared && !lock && !number && !level && !interactable(b)) return Look::Cleared;
    if (!cleared && !lock && number && level && interactable(b)) return Look::Open;
    EXPECT_TRUE(!cleared && lock && !number && !level && !interactable(b)) << "world " << i + 1 << " is half set up";
    return Look::Locked;
  }

  // Shows the screen for a level that is only on file: the screen must read it from there.
  void showFor(int level) {
    saveLevel(level);
    GlobalVariables::level = 1;
    ui.LevelMenu->SetActive(true);
  }
};

class LevelSelect : public LevelSelectScreen, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(LevelSelect, WorldsBeforeTheCurrentAreClearedTheCurrentIsOpenLaterOnesLocked) {
  const SelectCase c = GetParam();
  load();
  platform::SpritePtr lockedFace = sprite(ui.WorldButtons[0]);
  showFor(c.level);

  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("world " + std::to_string(i + 1));
    GameObject* b = ui.WorldButtons[i];
    if (i < c.cleared) {
      EXPECT_EQ(look(i), Look::Cleared);
    } else if (i == c.cleared && c.badge > 0) {
      EXPECT_EQ(look(i), Look::Open);
      EXPECT_EQ(sprite(b), ui.UnlockedLevelSprites[i]);
      EXPECT_EQ(sprite(b->Find("LevelNumber")), ui.LevelNumberSprites[c.badge]);
    } else {
      EXPECT_EQ(look(i), Look::Locked);
      EXPECT_EQ(sprite(b), lockedFace);
    }
  }
  EXPECT_EQ(active(ui.WorldFreeFallButton), c.endless);
  EXPECT_EQ(GlobalVariables::level, c.level);
  const int w = (c.level - 1) / 5, k = (c.level - 1) % 5;
  EXPECT_TRUE(logged("World No = " + std::to_string(w)));
  EXPECT_TRUE(logged("Level No = " + std::to_string(k)));
  EXPECT_TRUE(logged("IpadFalse"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSelect,
                         ::testing::Values(SelectCase{1, 0, 1, false}, SelectCase{5, 0, 5, false},
                                           SelectCase{6, 1, 1, false}, SelectCase{7, 1, 2, false},
                                           SelectCase{40, 7, 5, false}, SelectCase{41, 8, 0, true},
                                           SelectCase{123, 8, 0, true}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST_F(LevelSelectScreen, AtTheStartEveryWorldIsLockedAndTheEndlessButtonHidden) {
  load();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(look(i), Look::Locked) << "world " << i + 1;
  EXPECT_FALSE(active(ui.WorldFreeFallButton));
}

TEST_F(LevelSelectScreen, EachShowingMovesTheMapOnAndNothingGoesBack) {
  load();
  showFor(7);
  ui.levelManager->OnWorldButtonPress();
  EXPECT_FALSE(active(ui.LevelMenu));

  showFor(12);
  EXPECT_EQ(look(0), Look::Cleared);
  EXPECT_EQ(look(1), Look::Cleared);
  EXPECT_EQ(look(2), Look::Open);
  EXPECT_EQ(sprite(ui.WorldButtons[2]->Find("LevelNumber")), ui.LevelNumberSprites[2]);
  ui.LevelMenu->SetActive(false);

  showFor(45);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(look(i), Look::Cleared);
  ui.LevelMenu->SetActive(false);
  showFor(46);
  EXPECT_TRUE(active(ui.WorldFreeFallButton));
}

TEST_F(LevelSelectScreen, PressingAnOpenWorldStartsPlayWithTheBallWaitingAndTheSoundOn) {
  Ball_player* ball = nullptr;
  load([&](platform::Scene& s) {
    // The ball only matters here for its state; it runs no hooks of its own.
    ball = s.CreateObject("Player")->AddComponent<Ball_player>();
    ball->setEnabled(false);
  });
  ui.levelManager->ball_player = ball;
  ball->game_started = -10;
  rig.mixer.listenerVolume = 0;  // as a restart leaves it
  showFor(3);

  click(ui.WorldButtons[0]);
  EXPECT_FALSE(active(ui.LevelMenu));
  EXPECT_EQ(ball->game_started, 0);
  EXPECT_EQ(rig.mixer.listenerVolume, 1);
  EXPECT_TRUE(logged("Game Started Value is : 0"));

  // A locked world does not answer.
  ui.LevelMenu->SetActive(true);
  ball->game_started = -10;
  click(ui.WorldButtons[3]);
  EXPECT_TRUE(active(ui.LevelMenu));
  EXPECT_EQ(ball->game_started, -10);
}

TEST_F(LevelSelectScreen, TheEndlessButtonStartsPlayToo) {
  load();
  showFor(41);
  click(ui.WorldFreeFallButton);
  EXPECT_FALSE(active(ui.LevelMenu));
}

}  // namespace
