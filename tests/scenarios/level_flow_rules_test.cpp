// What a player notices between drops, in the real scene: when the level select comes back, the
// shaft standing still behind the panels, the star kept and flown to the corner, a continue that
// makes the star collectable again, and interstitials spaced at least 90 s apart.
#include "game_fixture.h"
#include "platform/device/device.h"
#include "platform/physics/collider2d.h"
#include "platform/render/animation.h"
#include "platform/services/services.h"
#include "world/background_update.h"

using platform::Vec3;

namespace {

// Null reads as inactive, so a missing object fails the checks that expect it to be shown.
bool active(platform::GameObject* g) { return g && g->activeInHierarchy(); }

// closeAd runs one more frame after closing, so that callers see the game as the closed ad leaves
// it. An ASSERT that fails inside it ends only the helper, and the test that called it goes on.
class LevelFlowRules : public GameTest {
 protected:
  float holderY() { return bu()->EnvironmentHolder->position().y; }
  bool interstitialShowing() { return session_->services().ads->overlay().visible; }
  void closeAd() {
    platform::AdMediation& ads = *session_->services().ads;
    ASSERT_TRUE(runUntil([&] { return ads.overlay().closable; }, 400));
    ASSERT_TRUE(ads.closeOverlay());
    frames(1);
  }
};

// Levels 5, 35 and 40 end a world and bring the level select back, while 9 and 39 fall inside one.
// Level 45 is a multiple of five too, but it lies past 40, where there are no more worlds to
// choose.
TEST_F(LevelFlowRules, TheLevelSelectFollowsTheLastLevelOfEachWorldUpToForty) {
  struct Case {
    int level;
    bool levelSelect;
  };
  for (Case c : {Case{5, true}, Case{9, false}, Case{35, true}, Case{39, false}, Case{40, true}, Case{41, false},
                 Case{45, false}}) {
    start({c.level, 0, 100});
    play();
    completeLevel();
    ASSERT_TRUE(clickButton("LevelContinueButton"));
    EXPECT_EQ(active(gc()->LevelMenu), c.levelSelect) << "after level " << c.level;
    EXPECT_TRUE(active(ball()->gameObject())) << c.level;
    if (!c.levelSelect) {
      EXPECT_TRUE(runUntil([this] { return ball()->game_started == 0; }, 90)) << "straight on to the next drop";
    }
    TearDown();
    SetUp();
  }
}

TEST_F(LevelFlowRules, TheShaftStandsStillBehindThePanelsAndMovesAgainOnAContinue) {
  // Fifteen stars buy the continue; one fewer, and the rewarded ad pays for it.
  for (int stars : {15, 14}) {
    SCOPED_TRACE(stars == 15 ? "a continue bought with stars" : "a continue paid by an ad");
    start({3, stars, 10});
    play();
    frames(60);  // the house ads have loaded by now
    waitForDrop();
    // up_speed_value keeps the level's rate, here 3 * 0.005 = 0.015, while up_speed is the one in
    // force. A panel zeroes only up_speed, and a continue restores it from the kept rate.
    const float speed = bu()->up_speed_value;
    ASSERT_FLOAT_EQ(speed, 3 * 0.005f);
    float y = holderY();
    frames(30);
    EXPECT_GT(holderY(), y) << "the shaft rises during play";

    failBeside();
    EXPECT_EQ(bu()->up_speed, Vec3(0, 0, 0));
    y = holderY();
    frames(30);
    EXPECT_FLOAT_EQ(holderY(), y) << "still behind the failure panel";

    if (stars == 15) {
      ASSERT_TRUE(clickButton("ContinueButton"));
    } else {
      ASSERT_TRUE(clickButton("ContinueAdButton"));
      closeAd();
    }
    EXPECT_EQ(bu()->up_speed, Vec3(0, speed, 0));
    y = holderY();
    frames(30);
    EXPECT_GT(holderY(), y) << "rising again after the continue";

    completeLevel();
    y = holderY();
    frames(30);
    EXPECT_FLOAT_EQ(holderY(), y) << "still behind the level-complete panel";
    TearDown();
    SetUp();
  }
}

TEST_F(LevelFlowRules, AContinueMakesTheStarCollectableAgain) {
  start({3, 15, 10});
  play();
  failBeside();
  // As if the star had blinked off when the ball failed.
  auto* starCollider = ball()->Star->GetComponent<platform::Collider2D>();
  // Only the collider is switched off, so an active star object is not enough: the continue must
  // enable the collider as well.
  starCollider->setEnabled(false);
  ASSERT_TRUE(clickButton("ContinueButton"));
  EXPECT_TRUE(active(ball()->Star));
  EXPECT_TRUE(starCollider->enabled());
}

TEST_F(LevelFlowRules, ACollectedStarIsSavedAndFliesToTheCornerHalfAUnitAFrame) {
  start({3, 4, 10});
  play();
  waitForDrop();
  platform::GameObject* star = ball()->Star;
  // Puts the star on the ball for the coming frame, so that frame's contact collects it.
  once = [this, star](platform::InputState&) {
    star->transform.setPosition(ball()->transform().position());
  };
  frames(1);
  ASSERT_EQ(GlobalVariables::stars, 5);
  // Spoiled so that the 5 below can only come from the file.
  GlobalVariables::stars = 0;
  ASSERT_TRUE(GlobalVariables::Load(dataDir()));
  EXPECT_EQ(GlobalVariables::stars, 5) << "saved at once";

  auto* spin = star->GetComponent<platform::Animation>();
  EXPECT_TRUE(spin->enabled()) << "it spins on its way";
  const Vec3 corner = ball()->pos;
  float before = (star->transform.position() - corner).length();
  // Far enough that three steps of half a unit, 1.5 in all, cannot reach the corner and cut a
  // measured step short.
  ASSERT_GT(before, 3);
  for (int i = 0; i < 3; ++i) {
    frames(1);
    const float now = (star->transform.position() - corner).length();
    EXPECT_NEAR(before - now, 0.5f, 0.12f) << "frame " << i;
    before = now;
  }
  ASSERT_TRUE(runUntil([star] { return !star->activeSelf(); }, 120)) << "the star disappears at the corner";
  EXPECT_LE((star->transform.position() - corner).length(), 0.05f);
  EXPECT_FALSE(spin->enabled());
}

// Tries at 91 s, then 60 s, then 31 s later. The third shows an ad because 60 + 31 = 91 s have
// passed since the last one shown, so the refused try in between does not start the wait again.
// Levels 6, 7 and 8 are completed in turn, all high enough for interstitials.
TEST_F(LevelFlowRules, TheNinetySecondWaitStartsAgainAtEachRequest) {
  start({6, 0, 100});
  play();
  frames(60);  // the house ads have loaded
  session_->device().advance(91);
  completeLevel();
  ASSERT_TRUE(clickButton("LevelContinueButton"));
  EXPECT_TRUE(interstitialShowing()) << "91 s after the scene started";
  closeAd();

  session_->device().advance(60);
  completeLevel();
  ASSERT_TRUE(clickButton("LevelContinueButton"));
  EXPECT_FALSE(interstitialShowing()) << "60 s after the last one";

  session_->device().advance(31);
  completeLevel();
  ASSERT_TRUE(clickButton("LevelContinueButton"));
  EXPECT_TRUE(interstitialShowing()) << "91 s after the last one";
}

}  // namespace
