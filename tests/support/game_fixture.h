// The whole game in a fresh data folder, headless or drawn offscreen: a session with chosen
// progress and screen, the menus closed as a player would, scripted presses, judged stops and
// frame stepping.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "scratch_dir.h"
#include "app/game_session.h"
#include "ball/Ball_player.h"
#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "world/CameraShake.h"
#include "world/background_update.h"

struct Progress {
  int level = 1, stars = 0, score = 0;
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = std::make_unique<ScratchDir>("game");
    dir_ = scratch_->path();
    ::setenv("SPLODGE_ADS_LOAD_LATENCY_S", "0.5", 1);
  }
  void TearDown() override {
    session_.reset();
    ::unsetenv("SPLODGE_ADS_LOAD_LATENCY_S");
    scratch_.reset();
  }

  // Starts the game with this progress on file; the menus are left for `play()`.
  void start(Progress p = {}, uint64_t seed = 3) {
    session_.reset();
    CameraShake::shakeDuration = 0;  // outlives sessions, like the progress
    GlobalVariables::ResetToDefaults();
    if (p.level != 1 || p.stars != 0 || p.score != 0) {
      GlobalVariables::level = p.level;
      GlobalVariables::stars = p.stars;
      GlobalVariables::score = p.score;
      GlobalVariables::Save(dataDir());
      GlobalVariables::ResetToDefaults();
    }
    SessionOptions o;
    o.dataDir = dir_.string();
    o.seed = seed;
    o.screenW = screenW;
    o.screenH = screenH;
    std::string error;
    session_ = GameSession::create(o, error);
    ASSERT_TRUE(session_) << error;
    scene().setInputSource([this](platform::InputState& in) {
      in.pointer = playPoint();
      if (release_) { in.primaryUp = true; release_ = false; }
      if (press_) { in.primaryDown = in.primaryHeld = true; press_ = false; release_ = true; }
      if (once) {
        auto f = std::move(once);
        once = nullptr;
        f(in);
      }
    });
    frames(1);
  }
  void start(int level, int stars = 0, int score = 0, uint64_t seed = 3) { start(Progress{level, stars, score}, seed); }

  // Closes the main menu (unless a restart skipped it) and the level select as a player would,
  // straight into play.
  void play() {
    clickButton("PlayButton");
    for (int w = 1; w <= 8; ++w)
      if (clickButton("World" + std::to_string(w))) return;
    ASSERT_TRUE(clickButton("WorldFreeFallButton")) << "no world could be picked";
  }
  // Clicks the named button if it is active and interactable; false otherwise.
  bool clickButton(const std::string& name) {
    platform::GameObject* go = find(name);
    if (!go || !go->activeInHierarchy()) return false;
    auto* b = go->GetComponent<platform::Button>();
    if (!b || !b->interactable) return false;
    b->Click();
    frames(1);
    return true;
  }
  // Presses the pointer over the middle of the named button and releases it, as a finger would:
  // on the next frame (`quick`: in the same one). Nothing happens if it is hidden or covered.
  void tapButton(const std::string& name, bool quick = false) {
    platform::GameObject* go = find(name);
    ASSERT_TRUE(go && go->activeInHierarchy()) << name;
    platform::Rect r = go->GetComponent<platform::RectTransform>()->screenRect();
    platform::Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    once = [at, quick](platform::InputState& in) {
      in.pointer = at;
      in.primaryDown = true;
      in.primaryUp = quick;
      in.primaryHeld = !quick;
    };
    frames(1);
    if (quick) return;
    once = [at](platform::InputState& in) {
      in.pointer = at;
      in.primaryUp = true;
    };
    frames(1);
  }
  // Presses the primary button at the start of the next frame (and releases it on the one after).
  void press() { press_ = true; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene().Frame(1.0f / 30.0f);
  }
  // Runs frames until `done` holds, at most `limit`; false if it never did.
  bool runUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  // Low on the screen and clear of every HUD element, so a press there reaches the ball.
  platform::Vec2 playPoint() const { return {float(screenW) * 0.5f, float(screenH) * 0.3125f}; }
  bool ballReady() { return ball()->gameObject()->activeInHierarchy() && ball()->game_started == 0; }

  // Waits for the ball to stand ready, then drops it `offset` above the target's centre and stops
  // it there in the same frame: a judged press at a chosen distance.
  void stopAt(float offset, float targetX = 0, float targetY = NAN) {
    ASSERT_TRUE(runUntil([this] { return ballReady(); }));
    once = [this, offset, targetX, targetY](platform::InputState& in) {
      Ball_player* b = ball();
      platform::Vec3 t = b->obstacle->transform.position();
      b->obstacle->transform.setPosition({targetX, std::isnan(targetY) ? t.y : targetY, 0});
      b->transform().setPosition({0, b->JellyCenter->position().y + offset, 0});
      b->game_started = 1;
      in.pointer = playPoint();
      in.primaryDown = in.primaryHeld = true;
    };
    frames(1);
  }
  // A counted stop followed by the roll-up to the next drop (or the end of the level).
  void burstOne(bool perfect = false) {
    int cubes = ball()->cube;
    stopAt(perfect ? 0.05f : 0.3f);
    ASSERT_EQ(ball()->cube, cubes + 1);
  }

  // Waits for the ball to stand ready for its next drop.
  void waitForDrop() { ASSERT_TRUE(runUntil([this] { return ballReady(); })); }
  // A press beside the target, then the failure panel.
  void failBeside() {
    stopAt(3.0f, 5);
    ASSERT_TRUE(runUntil([this] { return gc()->Death_panel->activeInHierarchy(); }, 120));
  }
  // Bursts the level's last target, then the level-complete panel.
  void completeLevel() {
    waitForDrop();
    ball()->cube = gc()->cube_to_cross_level - 1;
    burstOne();
    ASSERT_TRUE(runUntil([this] { return gc()->LevelCompletePanel->activeInHierarchy(); }, 120));
  }

  platform::Scene& scene() { return session_->scene(); }
  Ball_player* ball() { return session_->ball(); }
  Game_Controller* gc() { return session_->controller(); }
  background_update* bu() { return session_->background(); }
  platform::GameObject* find(const std::string& name) { return scene().FindByName(name); }
  // The data folder every start() of this test uses: its progress file, analytics and log.
  std::string dataDir() const { return dir_.string(); }

  // Runs once at the start of the next frame, before physics and behaviours.
  std::function<void(platform::InputState&)> once;
  std::unique_ptr<GameSession> session_;
  // The phone's screen in pixels for the next start().
  int screenW = 1080, screenH = 1920;

 private:
  std::unique_ptr<ScratchDir> scratch_;
  std::filesystem::path dir_;
  bool press_ = false, release_ = false;
};
