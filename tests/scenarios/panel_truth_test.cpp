// What the panels tell the player is true of the game just played: the level-complete stars
// come from the level's perfects, and an unaffordable continue shows how far the stars are.
#include "content/ui/ContinueProgress.h"
#include "content/ui/LevelTally.h"
#include "game_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// Checks level-complete stars and the continue caption twice each: first the bare rule on plain
// numbers, then the panel after a game driven by fixture input. Each scene test loads progress
// with start(), plays until the wanted panel is active, and only then reads its labels and images.
bool active(platform::GameObject* g) { return g && g->activeInHierarchy(); }

TEST(LevelStarsRule, AllPerfectThreeAtLeastHalfTwoElseOne) {
  struct Case { int perfects, bursts, stars; };
  // Half is inclusive: 1 of 2 earns two stars, 1 of 3 only one. 0 of 0 must stay at one star
  // although the two counts are equal.
  for (Case c : {Case{3, 3, 3}, Case{2, 3, 2}, Case{1, 2, 2}, Case{1, 3, 1}, Case{0, 4, 1}, Case{0, 0, 1}})
    EXPECT_EQ(LevelStars::starsFor(c.perfects, c.bursts), c.stars) << c.perfects << "/" << c.bursts;
}

TEST_F(GameTest, TheLevelCompletePanelCountsTheLevelsPerfects) {
  start({2, 0, 10});
  play();
  ASSERT_EQ(gc()->cube_to_cross_level, 3);
  burstOne(true);
  burstOne(false);
  burstOne(true);
  ASSERT_TRUE(runUntil([this] { return active(gc()->LevelCompletePanel); }, 120));
  EXPECT_EQ(find("PerfectCount")->GetComponent<platform::Text>()->text, "PERFECT 2 / 3");
  // An unearned star is still found in the scene, so its red channel tells lit from dim.
  auto lit = [this](const char* star) { return find(star)->GetComponent<platform::Image>()->color.r > 0.9f; };
  EXPECT_TRUE(lit("StarMiddle"));
  EXPECT_TRUE(lit("StarLeft"));
  EXPECT_FALSE(lit("StarRight"));
}

TEST_F(GameTest, AnUnaffordableContinueShowsTheStarsSoFar) {
  EXPECT_EQ(ContinueProgress::caption(15, 15, true), "Continue  \u2605" "15");
  ::setenv("SPLODGE_ADS_LOAD_FAILURE_RATE", "1", 1);  // no ad to offer instead
  start({3, 5, 10});
  ::unsetenv("SPLODGE_ADS_LOAD_FAILURE_RATE");
  play();
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0 && active(ball()->gameObject()); }));
  // Stops the ball beside the target, which fails the level with 5 stars held against a price of
  // 15.
  stopAt(3.0f, 5);
  ASSERT_TRUE(runUntil([this] { return active(gc()->Death_panel); }, 120));
  ASSERT_TRUE(active(gc()->ContinueButton));
  ASSERT_FALSE(gc()->ContinueButton->GetComponent<platform::Button>()->interactable);
  EXPECT_EQ(gc()->ContinueButton->Find("Text")->GetComponent<platform::Text>()->text, "Continue  \u2605" "5/15");
  EXPECT_TRUE(active(gc()->ContinueButton->Find("StarProgress")));
}

}  // namespace
