// Failures in the middle of a drop and the continue that follows: the stop that reaches the level's
// count wins the level whatever touches the ball next; an earlier stop is kept through the failure,
// counted once; and the continue puts the drop back as new (star, target spin, a still ball).
#include "game_fixture.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animation.h"
#include "target/Obstacle.h"

namespace {

bool active(platform::GameObject* g) { return g && g->activeInHierarchy(); }

class ContinueTest : public GameTest {
 protected:
  // A stand-in hazard piece dropped onto the ball at the start of the next frame, before physics.
  void hazardOnBall() {
    once = [this](platform::InputState&) {
      piece_ = scene().CreateObject("StrayPiece");
      piece_->tag = "enemy";
      platform::Collider2D::AddBox(piece_, {1, 1}, true);
      piece_->transform.setPosition(ball()->transform().position());
    };
    frames(1);
  }
  void removePiece() {
    scene().Destroy(piece_);
    frames(1);
  }
  platform::GameObject* piece_ = nullptr;
};

}  // namespace

TEST_F(ContinueTest, AHazardAfterTheLastStopCannotUndoTheLevelAndAnEarlierStopIsKeptOnce) {
  // Level 2 asks for 3 targets.
  struct Case {
    const char* what;
    int burstsBefore;
    float offset;  // 0.05: a perfect stop (burst at once); 0.3: an ordinary one (sucked in first)
    bool completes;
  };
  for (Case c : {Case{"last stop, sucked in", 2, 0.3f, true}, Case{"last stop, perfect", 2, 0.05f, true},
                 Case{"earlier stop, sucked in", 1, 0.3f, false}, Case{"earlier stop, perfect", 1, 0.05f, false}}) {
    SCOPED_TRACE(c.what);
    start({2, 15, 10});
    play();
    for (int i = 0; i < c.burstsBefore; ++i) burstOne();
    stopAt(c.offset);
    ASSERT_EQ(ball()->cube, c.burstsBefore + 1);
    hazardOnBall();

    if (c.completes) {
      ASSERT_TRUE(runUntil([this] { return active(gc()->LevelCompletePanel); }, 120));
      EXPECT_FALSE(active(gc()->Death_panel));
      EXPECT_EQ(GlobalVariables::level, 3);
      EXPECT_EQ(ball()->cube, 3);
    } else {
      ASSERT_TRUE(runUntil([this] { return active(gc()->Death_panel); }, 120));
      removePiece();
      ASSERT_TRUE(clickButton("ContinueButton"));
      EXPECT_EQ(ball()->cube, c.burstsBefore + 1);  // neither lost nor counted again
      frames(30);                                    // the continue's recycle puts the ball back first
      burstOne();
      ASSERT_TRUE(runUntil([this] { return active(gc()->LevelCompletePanel); }, 120));
      EXPECT_EQ(GlobalVariables::level, 3);
      EXPECT_EQ(ball()->cube, 3);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(ContinueTest, AContinueShowsTheStarAfreshForgetsTheSuckAndKeepsTheWaitingBallStill) {
  start({2, 15, 10});
  play();
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0 && active(ball()->gameObject()); }));
  platform::GameObject* star = ball()->Star;
  once = [this, star](platform::InputState&) { star->transform.setPosition(ball()->transform().position()); };
  frames(3);  // collected: it is flying to the corner
  ASSERT_EQ(GlobalVariables::stars, 16);
  stopAt(0.3f);
  ASSERT_TRUE(ball()->inzone);
  hazardOnBall();  // fails the level with the star in flight and the ball half drawn in
  ASSERT_TRUE(runUntil([this] { return active(gc()->Death_panel); }, 120));
  ASSERT_GT(star->transform.position().y, 2.5f);
  removePiece();
  ASSERT_TRUE(clickButton("ContinueButton"));

  EXPECT_NEAR(star->transform.position().y, 2, 1e-4);
  EXPECT_LE(std::fabs(star->transform.position().x), 0.21f);  // at most two steps of its new pattern
  EXPECT_FALSE(star->GetComponent<platform::Animation>()->enabled());
  EXPECT_FALSE(ball()->inzone);

  press();  // during the continue's half-second wait
  frames(2);
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0; }, 60));
  frames(2);
  platform::Vec3 waiting = ball()->transform().position();
  EXPECT_EQ(waiting, ball()->ball_starting_position);
  frames(60);
  EXPECT_EQ(ball()->transform().position(), waiting);
  EXPECT_EQ(ball()->obstacle->GetComponent<Obstacle>()->celebrate, platform::Vec3(0, 0, 0));
}

TEST_F(ContinueTest, AWorldsFirstDropStartsAtTheStartWithItsOwnPatternHoweverSoonTheWorldIsPicked) {
  // Level 5 ends world 1 (pattern 1); level 6 opens world 2 with pattern 6.
  for (int wait : {0, 8, 20, 60}) {
    SCOPED_TRACE("world picked " + std::to_string(wait) + " frames after the continue");
    start({5, 0, 100});
    play();
    for (int i = 0; i < 5; ++i) burstOne();
    ASSERT_TRUE(runUntil([this] { return active(gc()->LevelCompletePanel); }, 120));
    ASSERT_TRUE(clickButton("LevelContinueButton"));
    ASSERT_TRUE(active(gc()->LevelMenu));
    frames(wait);
    ASSERT_TRUE(clickButton("World2"));

    for (int f = 0; f < 45; ++f) {  // whatever the world-end continue left pending has run by now
      ASSERT_EQ(ball()->game_started, 0) << "frame " << f;
      ASSERT_EQ(ball()->transform().position(), ball()->ball_starting_position) << "frame " << f;
      ASSERT_EQ(gc()->enemy, gc()->enemy1->child(6)) << "frame " << f;
      ASSERT_TRUE(active(gc()->enemy)) << "frame " << f;
      frames(1);
    }
    EXPECT_GE(ball()->objectColor.a, 1);
    float targetY = ball()->obstacle->transform.position().y;
    press();
    frames(10);
    EXPECT_EQ(ball()->game_started, 1);
    EXPECT_LT(ball()->transform().position().y, ball()->ball_starting_position.y);
    EXPECT_EQ(ball()->obstacle->transform.position().y, targetY);
    TearDown();
    SetUp();
  }
}
