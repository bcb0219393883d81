// Whole-game flows through the real scene: the tutorial, judged stops, falling out, bursts and
// the next drop, level completion, failures with their continue offers, restart and reset.
#include <cmath>

#include "ads/AdInitialize.h"
#include "game_fixture.h"
#include "platform/audio/mixer.h"
#include "platform/device/device.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using platform::Vec3;

namespace {
// A null pointer counts as inactive. An EXPECT_FALSE on a looked-up object therefore also holds
// when the object does not exist, while an EXPECT_TRUE needs it to exist and be shown.
bool active(platform::GameObject* g) { return g && g->activeInHierarchy(); }
}  // namespace

// Walks the ball through game_started: 6 is the tutorial's fall, 7 the wait for the second tap, 3
// the stop that tap makes, and 0 the wait before the next drop.
TEST_F(GameTest, TutorialRunsOnTheFirstLevelWithNoScore) {
  start();
  play();
  frames(2);
  // With no score yet the target sits exactly at height 0. The check after the first point expects
  // the random range from -5 to -2 instead.
  EXPECT_EQ(ball()->obstacle->transform.position().y, 0);
  EXPECT_TRUE(active(ball()->Finger));
  EXPECT_TRUE(active(ball()->TutorialText));
  press();
  frames(1);
  EXPECT_EQ(ball()->game_started, 6);
  EXPECT_FALSE(active(ball()->Finger));
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 7; }, 200));
  EXPECT_EQ(ball()->TutorialText->GetComponent<platform::Text>()->text, "Tap to Burst");
  EXPECT_TRUE(active(ball()->Finger));
  // Measured only after state 7 is reached, so the drop seen two frames later belongs to the
  // sinking and not to the fall before it.
  float y0 = ball()->transform().position().y;
  frames(2);
  EXPECT_LT(ball()->transform().position().y, y0);  // it sinks into the jelly while waiting
  press();
  frames(1);
  EXPECT_EQ(ball()->game_started, 3);
  // The tutorial's stop pays 1 point, where an ordinary stop on level 2 pays 2, and it counts
  // towards the level in cube like any other.
  EXPECT_EQ(GlobalVariables::score, 1);
  EXPECT_EQ(ball()->cube, 1);
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0 && active(ball()->gameObject()); }, 200));
  float y = ball()->obstacle->transform.position().y;
  EXPECT_TRUE(y >= -5 && y <= -2) << y;  // with a score the target takes a random height
  EXPECT_FALSE(active(ball()->Finger));
}

// Being near the centre is not enough for a perfect stop. At 0.09 from the centre the stop is
// perfect (state 4), but a distance equal to 0.1f is already ordinary (state 3), so the limit
// itself is excluded. The last case is only 0.05 off in height, yet the target stands 5 units to
// the side, so without contact it is a miss (state 2).
TEST_F(GameTest, StopsAreJudgedByDistanceAndContact) {
  struct Case { const char* what; float offset; float targetX; int state; int points; const char* label; };
  // Level 2: points are 2 per ordinary stop, 4 per perfect one, and the label over the ball says so.
  for (Case c : {Case{"centred", -0.09f, 0, 4, 4, "PERFECT\n+4"}, Case{"at the single-precision 0.1", -0.1f, 0, 3, 2, "+2"},
                 Case{"inside", 0.6f, 0, 3, 2, "+2"}, Case{"centred but beside the target", 0.05f, 5, 2, 0, nullptr}}) {
    start({2, 0, 10});
    play();
    // The game starts with a score of 10, so the points are checked as a difference from here.
    int before = GlobalVariables::score;
    stopAt(c.offset, c.targetX, 0);  // a centre at 0 keeps the distance exact
    EXPECT_EQ(ball()->game_started, c.state) << c.what;
    EXPECT_EQ(GlobalVariables::score - before, c.points) << c.what;
    if (c.label) {
      EXPECT_EQ(ball()->IndividualScoreText->text, c.label) << c.what;
    }
    // Run by hand so that the next case gets a fresh game. The SetUp after the last case leaves
    // one for the TearDown that the test framework calls itself, which keeps the pairs balanced.
    TearDown();
    SetUp();
  }
}

TEST_F(GameTest, PerfectStreakGrowsTheHaloAndAnOrdinaryStopResetsIt) {
  start({2, 0, 10});
  play();
  // The halo is found by its place among the ball's children, so reordering them in the scene
  // breaks this test. Child 0 is the trail.
  platform::GameObject* halo = ball()->gameObject()->child(1);
  Vec3 s0 = halo->transform.localScale;
  burstOne(true);
  burstOne(true);
  // Two perfect stops in a row add 0.4 to whatever width the halo had at the start, while the
  // ordinary stop below sets the scale to exactly 1.
  EXPECT_NEAR(halo->transform.localScale.x, s0.x + 0.4f, 1e-5);
  burstOne(false);
  EXPECT_EQ(halo->transform.localScale, Vec3(1, 1, 1));
}

TEST_F(GameTest, FallingOutFailsTheLevelAndOpensTheFailurePanel) {
  start({2, 3, 20});
  play();
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0; }));
  // Set 5 units aside only once the ball is waiting, so the target is out of the way of this drop
  // and the ball falls past it.
  once = [this](platform::InputState&) { ball()->obstacle->transform.setPosition({5, -3, 0}); };
  press();
  ASSERT_TRUE(runUntil([this] { return !active(ball()->gameObject()); }, 300));
  EXPECT_EQ(ball()->game_started, 2);
  EXPECT_FALSE(active(gc()->Death_panel));
  // At 30 frames a second, 43 frames are about 1.43 s and the 3 below bring it to about 1.53 s, so
  // the two checks close in on the 1.5 s delay from both sides.
  frames(43);
  EXPECT_FALSE(active(gc()->Death_panel)) << "the burst ball is seen for a second and a half first";
  frames(3);
  EXPECT_TRUE(active(gc()->Death_panel));
  EXPECT_FALSE(active(gc()->obstacle));
  // The starting score is shown unchanged, because a miss pays nothing.
  EXPECT_EQ(gc()->Final_score_on_death->text, "20");
}

TEST_F(GameTest, BurstRollsUpAndTheNextDropStartsAboutASecondLater) {
  start({2, 0, 10});
  play();
  waitForDrop();
  // A visible height of 23.09 units: the ball waits 40 % of it above the middle.
  EXPECT_NEAR(ball()->transform().position().y, 0.4f * 23.094f, 1e-3);
  // The changed pull and the faded star are planted before the burst on purpose. Without them the
  // last two checks would pass even if a new drop restored nothing.
  ball()->gravity = ball()->g + 3;  // as a long fall leaves it
  auto* starSprite = ball()->Star->GetComponent<platform::SpriteRenderer>();
  starSprite->color = platform::Rgba(1, 1, 1, 0.2f);  // as a blink's fade leaves it
  burstOne(false);
  // State -10 is the pause between the burst and the next drop, with target, star and hazard all
  // hidden. The frame count below starts here, so the time the burst itself takes is left out.
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == -10; }, 120));
  EXPECT_FALSE(active(ball()->obstacle));
  EXPECT_FALSE(active(ball()->Star));
  EXPECT_FALSE(active(gc()->enemy));
  int waited = 0;
  ASSERT_TRUE(runUntil([&] { ++waited; return ball()->game_started == 0; }, 120));
  // At 30 frames a second, 25 to 35 frames are about 0.83 to 1.17 s.
  EXPECT_GE(waited, 25);
  EXPECT_LE(waited, 35);
  EXPECT_TRUE(active(ball()->obstacle));
  EXPECT_TRUE(active(ball()->Star));
  EXPECT_EQ(ball()->transform().position(), ball()->ball_starting_position);
  EXPECT_GE(ball()->gameObject()->GetComponent<platform::MeshRenderer>()->material()->color().a, 1.0f);
  EXPECT_FLOAT_EQ(ball()->gravity, ball()->g) << "every drop starts with the level's own pull";
  EXPECT_EQ(starSprite->color, platform::Rgba(1, 1, 1, 1)) << "and with the star in full view";
}

// Level 3 takes four bursts. The first is checked alone for the shrinking of the target, and the
// other three finish the level, which must put the target back to full size for the next one.
TEST_F(GameTest, CompletingALevelShrinksTheTargetRaisesAndSavesTheLevel) {
  start({3, 0, 10});
  play();
  burstOne();
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0; }));
  // Two checks per burst shrink the target by 2.5 % each.
  EXPECT_NEAR(ball()->obstacle->transform.localScale.x, 0.975f * 0.975f, 1e-5);
  burstOne();
  burstOne();
  burstOne();
  ASSERT_TRUE(runUntil([] { return GlobalVariables::level == 4; }, 60));
  EXPECT_GT(CameraShake::shakeDuration, 0.3f) << "a longer shake than a perfect's";
  EXPECT_LE(CameraShake::shakeDuration, 0.4f);
  EXPECT_EQ(ball()->obstacle->transform.localScale, Vec3(1, 1, 1));
  EXPECT_FALSE(active(ball()->gameObject()));
  EXPECT_TRUE(active(gc()->LevelCompleteConfetti));
  const platform::Rgba confetti = gc()->LevelCompleteConfetti->GetComponent<platform::ParticleSystem>()->startColor;
  EXPECT_NEAR(confetti.r, 0.8301887f, 1e-5) << "world 1's jelly glow";
  EXPECT_NEAR(confetti.g, 0.170847f, 1e-5);
  EXPECT_NEAR(confetti.b, 0, 1e-5);
  EXPECT_FLOAT_EQ(ball()->gravity_increase, 0.1f);
  // Spoils the value in memory, so that the 4 read below can only come from the progress file
  // written on completion.
  GlobalVariables::level = 0;
  ASSERT_TRUE(GlobalVariables::Load(dataDir()));
  EXPECT_EQ(GlobalVariables::level, 4);
  ASSERT_TRUE(runUntil([this] { return active(gc()->LevelCompletePanel); }, 60));
  auto sprite = [](platform::GameObject* g) { return g->GetComponent<platform::Image>()->sprite; };
  // The panel names the level just finished, not the one to come. GlobalVariables::level is
  // already 4 here, yet the digits are those of world 1, level 3.
  EXPECT_EQ(sprite(gc()->WorldNoImage), gc()->WorldNoSprites[1]);
  EXPECT_EQ(sprite(gc()->LevelNoImage), gc()->LevelNoSprites[3]);
  ASSERT_TRUE(clickButton("LevelContinueButton"));
  EXPECT_FALSE(active(gc()->LevelMenu));
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0 && active(ball()->gameObject()); }, 120));
  EXPECT_EQ(gc()->level_text->text, "Level 4");
}

// A world has five levels. Level 6 is therefore world 2, level 1, while 5 and 40 are the fifth
// levels of worlds 1 and 8. A levelEntry of -1 stands for the last sprite in the list, used for a
// fifth level. From 41 on there is no world or digit, only the free-fall picture.
TEST_F(GameTest, LevelCompletePanelShowsWorldAndLevelDigits) {
  start({2, 0, 10});
  struct Case { int completed; int world; int levelEntry; bool freeFall; };
  for (Case c : {Case{5, 1, -1, false}, Case{6, 2, 1, false}, Case{40, 8, -1, false}, Case{41, 0, 0, true},
                 Case{77, 0, 0, true}}) {
    // The level is raised before the panel opens, so the panel has to be given the completed level
    // plus one.
    GlobalVariables::level = c.completed + 1;
    gc()->ShowLevelCompletePanel();
    auto world = gc()->WorldNoImage->GetComponent<platform::Image>()->sprite;
    if (c.freeFall) {
      EXPECT_EQ(world, gc()->FreeFallSprite) << c.completed;
      EXPECT_FALSE(gc()->LevelNoImage->activeSelf());
      continue;
    }
    EXPECT_EQ(world, gc()->WorldNoSprites[c.world]) << c.completed;
    auto lvl = gc()->LevelNoImage->GetComponent<platform::Image>()->sprite;
    EXPECT_EQ(lvl, c.levelEntry < 0 ? gc()->LevelNoSprites.back() : gc()->LevelNoSprites[c.levelEntry]) << c.completed;
  }
}

TEST_F(GameTest, FinishingAWorldOpensTheLevelSelect) {
  start({5, 0, 40});
  play();
  // One short of the level's count, so a single burst completes it.
  ball()->cube = gc()->cube_to_cross_level - 1;
  burstOne();
  ASSERT_TRUE(runUntil([this] { return active(gc()->LevelCompletePanel); }, 120));
  EXPECT_EQ(GlobalVariables::level, 6);
  auto world = gc()->WorldNoImage->GetComponent<platform::Image>()->sprite;
  // Still world 1, although the current level is now 6, the first of world 2.
  EXPECT_EQ(world, gc()->WorldNoSprites[1]);
  ASSERT_TRUE(clickButton("LevelContinueButton"));
  EXPECT_TRUE(active(gc()->LevelMenu));
}

// The rate is set again when a level completes: it is still 0.1 after level 3 in the test above,
// and 0.7 once level 8 is reached.
TEST_F(GameTest, CompletingLevelSevenSpeedsUpTheFall) {
  start({7, 0, 100});
  play();
  EXPECT_FLOAT_EQ(ball()->gravity_increase, 0.1f);
  ball()->cube = gc()->cube_to_cross_level - 1;
  burstOne();
  ASSERT_TRUE(runUntil([] { return GlobalVariables::level == 8; }, 120));
  EXPECT_FLOAT_EQ(ball()->gravity_increase, 0.7f);
}

// The icon moves 15 to the left for the second digit and again for the third, then stays: 9 gives
// 115, 10 gives 100, 100 gives 85, and 1234 still gives 85.
TEST_F(GameTest, StarCounterIconMovesWithTheNumberOfDigits) {
  start();
  struct Case { int stars; float x; };
  for (Case c : {Case{0, 115}, Case{9, 115}, Case{10, 100}, Case{99, 100}, Case{100, 85}, Case{1234, 85}}) {
    GlobalVariables::stars = c.stars;
    gc()->SetStarUI();
    auto* rt = gc()->StarImage->GetComponent<platform::RectTransform>();
    EXPECT_EQ(rt->anchoredPosition.x, c.x) << c.stars;
    EXPECT_EQ(rt->anchoredPosition.y, -15);
    EXPECT_EQ(gc()->star_text->text, std::to_string(c.stars));
  }
}

// Tests of what the failure panel offers. They look at the button component as well as the object,
// since an offer can be visible and still refuse a press.
class FailureTest : public GameTest {
 protected:
  void failOnce() { failBeside(); }
  platform::Button* button(platform::GameObject* g) { return g->GetComponent<platform::Button>(); }
};

TEST_F(FailureTest, FifteenStarsBuyAContinue) {
  start({2, 15, 10});
  play();
  failOnce();
  EXPECT_TRUE(active(gc()->ContinueButton));
  EXPECT_TRUE(button(gc()->ContinueButton)->interactable);
  EXPECT_FALSE(active(gc()->ContinueAdButton));
  ASSERT_TRUE(clickButton("ContinueButton"));
  EXPECT_EQ(GlobalVariables::stars, 0);
  EXPECT_FALSE(active(gc()->Death_panel));
  EXPECT_TRUE(active(ball()->gameObject()));
  // A wrong value in memory, so the 0 read back shows that the spent stars were saved.
  GlobalVariables::stars = 99;
  ASSERT_TRUE(GlobalVariables::Load(dataDir()));
  EXPECT_EQ(GlobalVariables::stars, 0);
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0; }, 60));
  // A second failure in the same scene offers what the new state allows: no stars are left and
  // the rewarded ad has loaded by now.
  failOnce();
  ASSERT_TRUE(AdInitialize::_instance->RewardedAdReady());
  EXPECT_FALSE(active(gc()->ContinueButton));
  EXPECT_TRUE(active(gc()->ContinueAdButton));
}

TEST_F(FailureTest, WithoutStarsAReadyAdOffersTheAdContinue) {
  start({2, 14, 10});
  play();
  frames(60);  // the house ads have loaded by now
  failOnce();
  EXPECT_FALSE(active(gc()->ContinueButton));
  ASSERT_TRUE(active(gc()->ContinueAdButton));
  ASSERT_TRUE(clickButton("ContinueAdButton"));
  platform::Services& sv = session_->services();
  EXPECT_TRUE(sv.ads->overlay().visible);
  EXPECT_EQ(scene().audio().listenerVolume, 0);
  // The ad can be closed only after it has run for a while, so the test waits for that before
  // asking.
  ASSERT_TRUE(runUntil([&] { return sv.ads->overlay().closable; }, 400));
  ASSERT_TRUE(sv.ads->closeOverlay());
  frames(2);
  EXPECT_EQ(scene().audio().listenerVolume, 1);
  EXPECT_FALSE(active(gc()->Death_panel));
  EXPECT_TRUE(active(ball()->gameObject()));
  // An ad continue costs no stars.
  EXPECT_EQ(GlobalVariables::stars, 14);
}

TEST_F(FailureTest, AfterAnAdContinueTheFifteenthStarOffersOnlyTheStarsContinue) {
  start({2, 14, 10});
  play();
  frames(60);  // the house ads have loaded by now
  failOnce();
  ASSERT_TRUE(clickButton("ContinueAdButton"));
  platform::AdMediation& ads = *session_->services().ads;
  ASSERT_TRUE(runUntil([&] { return ads.overlay().closable; }, 400));
  ASSERT_TRUE(ads.closeOverlay());
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0; }, 60));
  // Brings the 14 stars to 15, the price of a continue, so the stars offer must now take the place
  // of the ad.
  gc()->StarCollect();
  failOnce();
  EXPECT_TRUE(active(gc()->ContinueButton));
  EXPECT_TRUE(button(gc()->ContinueButton)->interactable);
  EXPECT_FALSE(active(gc()->ContinueAdButton)) << "one offer at a time";
}

TEST_F(FailureTest, NeitherStarsNorAdShowsAStarsButtonThatCannotBePressed) {
  ::setenv("SPLODGE_ADS_LOAD_FAILURE_RATE", "1", 1);
  // The setting is in place only while the game starts, so later tests load their ads as usual.
  start({2, 14, 10});
  ::unsetenv("SPLODGE_ADS_LOAD_FAILURE_RATE");
  play();
  failOnce();
  EXPECT_TRUE(active(gc()->ContinueButton));
  EXPECT_FALSE(button(gc()->ContinueButton)->interactable);
  EXPECT_FALSE(active(gc()->ContinueAdButton));
}

TEST_F(FailureTest, RestartZeroesTheScoreAndReopensOnTheLevelSelect) {
  start({4, 3, 50});
  play();
  failOnce();
  ASSERT_TRUE(clickButton("RestartButton"));
  frames(1);
  EXPECT_EQ(GlobalVariables::score, 0);
  EXPECT_EQ(GlobalVariables::level, 4);
  EXPECT_FALSE(GlobalVariables::sceneRestart);  // read and cleared by the new main menu
  EXPECT_TRUE(active(gc()->LevelMenu));
  EXPECT_FALSE(active(find("MainMenu")));
  EXPECT_EQ(scene().audio().listenerVolume, 0);
  play();
  EXPECT_EQ(scene().audio().listenerVolume, 1);
  // Overwritten so that the 0 below has to come from the file.
  GlobalVariables::score = 7;
  ASSERT_TRUE(GlobalVariables::Load(dataDir()));
  EXPECT_EQ(GlobalVariables::score, 0);
}

TEST_F(FailureTest, ResetAsksFirstThenGoesBackToLevelOneAndKeepsTheStars) {
  start({9, 6, 300});
  play();
  failOnce();
  ASSERT_TRUE(clickButton("ResetButton"));
  ASSERT_TRUE(active(find("ResetConfirm"))) << "the reset asks before it wipes anything";
  EXPECT_EQ(GlobalVariables::level, 9);
  ASSERT_TRUE(clickButton("ResetNoButton"));
  EXPECT_FALSE(active(find("ResetConfirm")));
  EXPECT_TRUE(active(gc()->Death_panel));
  EXPECT_EQ(GlobalVariables::level, 9);
  // Still the first load of the scene: answering no closes the question and restarts nothing.
  EXPECT_EQ(scene().loadCount(), 1);

  ASSERT_TRUE(clickButton("ResetButton"));
  ASSERT_TRUE(clickButton("ResetYesButton"));
  frames(1);
  // Clears the memory first, so the values below are those on file. A reset that was not saved
  // would show here as level 9 again.
  GlobalVariables::ResetToDefaults();
  ASSERT_TRUE(GlobalVariables::Load(dataDir()));
  EXPECT_EQ(GlobalVariables::level, 1);
  EXPECT_EQ(GlobalVariables::score, 0);
  EXPECT_EQ(GlobalVariables::stars, 6);
  EXPECT_TRUE(active(gc()->LevelMenu));
}

// Both conditions must hold: level 6 after 10 s fails on time, and level 5 after 91 s fails on
// level. The 60 frames give the ad time to load, so a missing one is due to the rule, and the wait
// is made by moving the device clock, not by running frames.
TEST_F(FailureTest, InterstitialsWaitNinetySecondsAndStartAtLevelSix) {
  struct Case { int level; double waitSeconds; bool shown; };
  for (Case c : {Case{6, 10, false}, Case{6, 91, true}, Case{5, 91, false}}) {
    start({c.level, 0, 10});
    play();
    frames(60);
    failOnce();
    session_->device().advance(c.waitSeconds);
    ASSERT_TRUE(clickButton("RestartButton"));
    frames(1);
    EXPECT_EQ(session_->services().ads->overlay().visible, c.shown) << c.level << " after " << c.waitSeconds;
    TearDown();
    SetUp();
  }
}
