// The real scene's input paths: a quick tap on a menu or panel button belongs to the UI alone,
// and a paused window runs no game at all until a tap or a key resumes it.
#include "platform/input/pause_control.h"
#include "game_fixture.h"
#include "platform/audio/mixer.h"
#include "platform/ui/rect_transform.h"

namespace {

bool active(platform::GameObject* g) { return g && g->activeInHierarchy(); }

class InputRoutingTest : public GameTest {
 protected:
  // Presses and releases in one frame at the centre of the named button, as a fast thumb does.
  void quickTap(const std::string& name) { tapButton(name, true); }
};

TEST_F(InputRoutingTest, AQuickTapOnAWorldButtonStartsNoDrop) {
  start();
  ASSERT_TRUE(clickButton("PlayButton"));
  quickTap("World1");
  EXPECT_FALSE(active(gc()->LevelMenu)) << "the tap still presses the button";
  frames(3);
  EXPECT_EQ(ball()->game_started, 0) << "the ball waits for a tap of its own";
  EXPECT_TRUE(active(ball()->Finger)) << "the tutorial's hint shows";
}

TEST_F(InputRoutingTest, AQuickTapOnTheStarsContinueLeavesTheBallWaiting) {
  start({3, 15, 10});
  play();
  failBeside();
  quickTap("ContinueButton");
  EXPECT_FALSE(active(gc()->Death_panel));
  EXPECT_EQ(GlobalVariables::stars, 0);
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0; }, 120));
  const float y = ball()->transform().position().y;
  frames(10);
  EXPECT_EQ(ball()->game_started, 0);
  EXPECT_EQ(ball()->transform().position().y, y) << "nothing dropped the ball";
}

TEST_F(InputRoutingTest, FocusLossPausesTimeAndSoundUntilATapResumes) {
  start({3, 0, 10});
  play();
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0; }));
  press();
  frames(3);
  ASSERT_EQ(ball()->game_started, 1);

  platform::PauseControl pause;
  auto windowFrame = [&](const std::function<void(platform::InputState&)>& events) {
    platform::InputState in;
    in.pointer = {540, 600};
    events(in);
    if (pause.admit(scene(), in)) {
      once = [in](platform::InputState& s) { s = in; };
      frames(1);
    }
  };
  windowFrame([](platform::InputState& in) { in.focusLost = true; });
  ASSERT_TRUE(pause.paused());
  EXPECT_TRUE(active(find(platform::PauseControl::kCardName)));
  const double t = scene().time().time;
  const float y = ball()->transform().position().y;
  for (int i = 0; i < 60; ++i) windowFrame([](platform::InputState&) {});
  EXPECT_EQ(scene().time().time, t);
  EXPECT_EQ(ball()->transform().position().y, y) << "the drop waits with the game";
  EXPECT_EQ(ball()->game_started, 1);

  // The resuming tap is not a stop: the ball falls on.
  windowFrame([](platform::InputState& in) { in.primaryDown = in.primaryHeld = true; });
  EXPECT_FALSE(pause.paused());
  EXPECT_FALSE(active(find(platform::PauseControl::kCardName)));
  EXPECT_EQ(ball()->game_started, 1);
  EXPECT_GT(scene().time().time, t);
  EXPECT_LT(ball()->transform().position().y, y);
}

TEST_F(InputRoutingTest, EscapePausesAndResumesAndAKeyResumesToo) {
  start();
  platform::PauseControl pause;
  platform::InputState in;
  in.escapeDown = true;
  EXPECT_FALSE(pause.admit(scene(), in));
  EXPECT_TRUE(pause.paused());
  in = {};
  EXPECT_FALSE(pause.admit(scene(), in)) << "nothing pressed: still paused";
  in.escapeDown = true;
  EXPECT_TRUE(pause.admit(scene(), in));
  EXPECT_FALSE(pause.paused());
  EXPECT_FALSE(in.escapeDown) << "the key that resumed is used up";

  in = {};
  in.focusLost = true;
  EXPECT_FALSE(pause.admit(scene(), in));
  in = {};
  in.otherKeyDown = true;
  EXPECT_TRUE(pause.admit(scene(), in));
  EXPECT_FALSE(pause.paused());

  // A focus loss and a key or tap after it in one frame (a tab hidden and shown again between
  // two frames): the game plays on, the press used up as the one that resumes.
  for (const auto& [what, set] : std::vector<std::pair<const char*, void (*)(platform::InputState&)>>{
           {"key", [](platform::InputState& s) { s.otherKeyDown = true; }},
           {"tap", [](platform::InputState& s) { s.primaryDown = s.primaryHeld = true; }}}) {
    in = {};
    in.focusLost = true;
    set(in);
    EXPECT_TRUE(pause.admit(scene(), in)) << what;
    EXPECT_FALSE(pause.paused()) << what;
    EXPECT_FALSE(in.primaryDown || in.otherKeyDown) << what << ": the press that resumed is used up";
    EXPECT_FALSE(active(find(platform::PauseControl::kCardName))) << what;
  }
}

}  // namespace
