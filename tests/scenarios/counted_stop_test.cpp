// A hazard piece that meets the ball right after a counted stop. The stop that reaches the level's
// count wins the level whatever touches the ball next; an earlier stop is kept through the failure
// and its continue, counted once, so the level still ends at exactly its row's count.
#include "game_fixture.h"
#include "platform/physics/collider2d.h"

namespace {

bool active(platform::GameObject* g) { return g && g->activeInHierarchy(); }

class CountedStopTest : public GameTest {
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

TEST_F(CountedStopTest, AHazardAfterTheLastStopCannotUndoTheLevelAndAnEarlierStopIsKeptOnce) {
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
