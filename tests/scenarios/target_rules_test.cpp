// The target as a player sees it, in the real scene: its slides stay on the screen whatever the
// phone's shape, its height is one of four, and the ball is drawn in at half the target's own
// height per second however much the target has shrunk.
#include <algorithm>
#include <cmath>
#include <set>

#include "game_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "target/horizontal_movement.h"
#include "target/vertical_movement.h"

namespace {

class TargetRules : public GameTest {
 protected:
  void readyToDrop(Progress p) {
    start(p);
    play();
    waitForDrop();
  }
  platform::Transform& target() { return ball()->obstacle->transform; }
};

TEST_F(TargetRules, SidewaysSlidesTurnAtTheScreenEdgeForEveryShapeOfPhone) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{1080, 1920}, Case{1080, 2400}, Case{1440, 1920}}) {
    screenW = c.w;
    screenH = c.h;
    readyToDrop({2, 0, 10});
    ball()->obstacle->GetComponent<horizontal_movement>()->move_h = true;
    // The visible half-width at the target's depth is 7.55 units per unit of aspect.
    const float reach = 7.55f * float(c.w) / float(c.h) - 0.5f * target().localScale.x;
    float lo = 0, hi = 0, slowest = 1, fastest = 0;
    for (int i = 0; i < 300; ++i) {
      const float x = target().position().x;
      frames(1);
      const float step = std::fabs(target().position().x - x);
      slowest = std::min(slowest, step);
      fastest = std::max(fastest, step);
      lo = std::min(lo, target().position().x);
      hi = std::max(hi, target().position().x);
    }
    ASSERT_EQ(ball()->game_started, 0);
    EXPECT_NEAR(hi, reach, 0.11f) << c.w << "x" << c.h;
    EXPECT_NEAR(lo, -reach, 0.11f) << c.w << "x" << c.h;
    EXPECT_NEAR(slowest, 0.1f, 1e-4) << "a tenth of a unit every frame, both ways";
    EXPECT_NEAR(fastest, 0.1f, 1e-4);
    TearDown();
    SetUp();
  }
}

TEST_F(TargetRules, UpAndDownSlidesTurnAtSixAndAHalfLessHalfTheTarget) {
  readyToDrop({2, 0, 10});
  ball()->obstacle->GetComponent<vertical_movement>()->move_v = true;
  const float reach = 6.5f - 0.5f * target().localScale.y;
  float lo = 0, hi = 0, slowest = 1, fastest = 0;
  for (int i = 0; i < 400; ++i) {
    const float y = target().position().y;
    frames(1);
    const float step = std::fabs(target().position().y - y);
    slowest = std::min(slowest, step);
    fastest = std::max(fastest, step);
    lo = std::min(lo, target().position().y);
    hi = std::max(hi, target().position().y);
  }
  EXPECT_NEAR(hi, reach, 0.11f);
  EXPECT_NEAR(lo, -reach, 0.11f);
  EXPECT_NEAR(slowest, 0.1f, 1e-4) << "a tenth of a unit every frame, both ways";
  EXPECT_NEAR(fastest, 0.1f, 1e-4);
}

TEST_F(TargetRules, AStoppedBallStopsTheSlide) {
  struct Case {
    const char* what;
    float offset, targetX;
    int state;
  };
  for (Case c : {Case{"a stop beside the target", 3.0f, 5, 2}, Case{"a stop inside it", 0.3f, 0, 3}}) {
    readyToDrop({2, 0, 10});
    ball()->obstacle->GetComponent<horizontal_movement>()->move_h = true;
    ball()->obstacle->GetComponent<vertical_movement>()->move_v = true;
    stopAt(c.offset, c.targetX);
    ASSERT_EQ(ball()->game_started, c.state) << c.what;
    const platform::Vec3 at = target().position();
    frames(10);
    EXPECT_EQ(target().position(), at) << c.what;
    TearDown();
    SetUp();
  }
}

TEST_F(TargetRules, ASlideEndsWithTheLevelWhosePatternMovesTheTarget) {
  // Level 12 slides the target sideways, level 32 up and down.
  for (int level : {12, 32}) {
    readyToDrop({level, 0, 100});
    const platform::Vec3 was = target().position();
    frames(3);
    ASSERT_NE(target().position(), was) << "level " << level << " slides its target";
    completeLevel();
    ASSERT_TRUE(clickButton("LevelContinueButton"));
    waitForDrop();
    frames(1);  // the next level's pattern places its target
    const platform::Vec3 at = target().position();
    frames(10);
    EXPECT_EQ(target().position(), at) << "the level after " << level;
    TearDown();
    SetUp();
  }
}

TEST_F(TargetRules, AJellyTheBallFellThroughKeepsMeltingAway) {
  readyToDrop({2, 0, 10});
  auto* skin = ball()->obstacle->GetComponentInChildren<platform::SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  press();
  // No second press: the ball falls through the target and out of the screen.
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 2; }, 200));
  const float melted = skin->GetBlendShapeWeight(0);
  frames(5);
  EXPECT_NEAR(skin->GetBlendShapeWeight(0) - melted, 5 * 5 * skin->rangeFactor, 1e-3) << "five more every frame";
}

TEST_F(TargetRules, EachNewTargetStandsAtOneOfFourHeights) {
  readyToDrop({2, 0, 10});
  std::set<float> heights;
  for (int i = 0; i < 80; ++i) {
    ball()->SetContinueParameters();  // places a new target, as every drop does
    heights.insert(target().position().y);
    frames(1);  // the next draw comes from a later millisecond
  }
  EXPECT_EQ(heights, (std::set<float>{-5, -4, -3, -2}));
}

TEST_F(TargetRules, TheSuckCoversHalfTheShrunkTargetsHeightPerSecond) {
  readyToDrop({2, 0, 10});
  burstOne();
  ASSERT_TRUE(runUntil([this] { return ballReady(); }, 90));
  const float scale = target().localScale.y;
  ASSERT_NEAR(scale, 0.975f * 0.975f, 1e-5) << "two checks per burst shrink the target";
  EXPECT_NEAR(ball()->center_in_zone_speed.y, scale * 0.5f / 60, 1e-7);

  stopAt(0.4f);
  ASSERT_EQ(ball()->game_started, 3);
  float y = ball()->transform().position().y;
  for (int i = 0; i < 4; ++i) {
    frames(1);
    const float now = ball()->transform().position().y;
    EXPECT_NEAR(y - now, scale * 0.5f / 30, 1e-5) << "frame " << i << " of the suck";
    y = now;
  }
}

}  // namespace
