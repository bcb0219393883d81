// The fall as a player feels it, in the real scene: how fast its pull grows in a normal drop and
// in the tutorial, where the ball counts as fallen out (which depends on its size), a pointer
// resting on the UI freezing the drop, and the trail behind a falling ball.
#include "game_fixture.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/event_system.h"

namespace {

bool active(platform::GameObject* g) { return g && g->activeInHierarchy(); }

class FallRules : public GameTest {
 protected:
  void readyToDrop(Progress p) {
    start(p);
    play();
    waitForDrop();
  }
  // Holds the ball still at a height for the coming frame, as if it had just fallen there.
  void holdAt(float y, int state) {
    once = [this, y, state](platform::InputState&) {
      ball()->transform().setPosition({0, y, 0});
      auto* body = ball()->gameObject()->GetComponent<platform::Rigidbody2D>();
      body->setVelocity({0, 0});
      body->clearForce();
      ball()->game_started = state;
    };
  }
};

TEST_F(FallRules, TheNormalFallsPullGrowsByItsRatePerSecondAndTheTutorialsPerFrame) {
  struct Case {
    Progress progress;
    int fallingState;
    float growthPerFrame;  // with the default rate 0.1
  };
  for (Case c : {Case{{2, 0, 10}, 1, 0.1f / 30}, Case{{1, 0, 0}, 6, 0.1f}}) {
    readyToDrop(c.progress);
    press();
    frames(1);
    ASSERT_EQ(ball()->game_started, c.fallingState);
    const float before = ball()->gravity;
    frames(9);
    ASSERT_EQ(ball()->game_started, c.fallingState) << "still in the air";
    EXPECT_NEAR(ball()->gravity - before, 9 * c.growthPerFrame, 1e-4) << "level " << c.progress.level;
    TearDown();
    SetUp();
  }
}

TEST_F(FallRules, ABigBallFallsOutLaterButTheTutorialLimitIsFixed) {
  // The camera shows 23.09 units of height: a ball of scale s is out below -11.55 - s / 2.
  struct Case {
    Progress progress;
    int state;
    float scale, y;
    bool out;
  };
  for (Case c : {Case{{2, 0, 10}, 1, 1, -12.10f, true}, Case{{2, 0, 10}, 1, 1, -11.95f, false},
                 Case{{2, 0, 10}, 1, 3, -12.50f, false}, Case{{2, 0, 10}, 1, 3, -13.10f, true},
                 Case{{1, 0, 0}, 6, 1, -11.05f, true}, Case{{1, 0, 0}, 6, 3, -11.05f, true},
                 Case{{1, 0, 0}, 6, 3, -10.90f, false}}) {
    readyToDrop(c.progress);
    holdAt(c.y, c.state);
    ball()->transform().localScale = {c.scale, c.scale, c.scale};
    frames(1);
    const bool out = ball()->game_started == 2 || !active(ball()->gameObject());
    EXPECT_EQ(out, c.out) << "level " << c.progress.level << " scale " << c.scale << " at " << c.y;
    TearDown();
    SetUp();
  }
}

TEST_F(FallRules, APointerOnTheUiFreezesTheDropAndItsPressIsNotAStop) {
  readyToDrop({2, 0, 10});
  press();
  frames(3);
  ASSERT_EQ(ball()->game_started, 1);
  // Any element that catches the pointer will do: the credits panel covers the play area.
  gc()->Credit_Panel->SetActive(true);
  ASSERT_TRUE(scene().ui().IsPointerOverUI(scene().input().pointer));
  const float pull = ball()->gravity;
  for (int i = 0; i < 5; ++i) {
    if (i == 2) press();
    frames(1);
  }
  EXPECT_EQ(ball()->game_started, 1) << "the press over the UI judged nothing";
  EXPECT_FLOAT_EQ(ball()->gravity, pull) << "no growth while the pointer rests on the UI";
  gc()->Credit_Panel->SetActive(false);
  frames(1);
  EXPECT_GT(ball()->gravity, pull);
}

TEST_F(FallRules, TheTrailShowsOnlyWhileTheBallFallsFreely) {
  struct Case {
    Progress progress;
    int fallingState;
    bool trail;
  };
  // The tutorial's slow drop shows no trail.
  for (Case c : {Case{{2, 0, 10}, 1, true}, Case{{1, 0, 0}, 6, false}}) {
    readyToDrop(c.progress);
    platform::GameObject* trail = ball()->gameObject()->child(0);
    EXPECT_FALSE(trail->activeSelf()) << "waiting";
    press();
    frames(2);
    ASSERT_EQ(ball()->game_started, c.fallingState);
    EXPECT_EQ(trail->activeSelf(), c.trail) << "level " << c.progress.level;
    if (c.trail) {
      press();
      frames(1);
      EXPECT_FALSE(trail->activeSelf()) << "a press stops the ball and ends the trail";
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
