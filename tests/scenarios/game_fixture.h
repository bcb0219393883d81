// A whole game, headless, in a fresh data folder: scripted presses and frame stepping.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "ball/Ball_player.h"
#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "platform/scene/scene.h"

struct Progress {
  int level = 1, stars = 0, score = 0;
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("game_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ::setenv("SPLODGE_ADS_LOAD_LATENCY_S", "0.5", 1);
  }
  void TearDown() override {
    session_.reset();
    ::unsetenv("SPLODGE_ADS_LOAD_LATENCY_S");
    std::filesystem::remove_all(dir_);
  }

  // Starts the game with this progress on file; the menus are left for `play()`.
  void start(Progress p = {}, uint64_t seed = 3) {
    GlobalVariables::ResetToDefaults();
    GlobalVariables::dataDirectory = dir_.string();
    if (p.level != 1 || p.stars != 0 || p.score != 0) {
      GlobalVariables::level = p.level;
      GlobalVariables::stars = p.stars;
      GlobalVariables::score = p.score;
      GlobalVariables::Save();
      GlobalVariables::ResetToDefaults();
    }
    SessionOptions o;
    o.dataDir = dir_.string();
    o.seed = seed;
    std::string error;
    session_ = GameSession::create(o, error);
    ASSERT_TRUE(session_) << error;
    scene().setInputSource([this](platform::InputState& in) {
      in.pointer = {540, 600};
      if (release_) { in.primaryUp = true; release_ = false; }
      if (press_) { in.primaryDown = in.primaryHeld = true; press_ = false; release_ = true; }
      if (beforeFrame) beforeFrame(in);
    });
    frames(1);
  }

  // Closes the main menu and the level select as a player would, straight into play.
  void play();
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

  platform::Scene& scene() { return session_->scene(); }
  Ball_player* ball() { return session_->ball(); }
  Game_Controller* gc() { return session_->controller(); }
  platform::GameObject* find(const std::string& name) { return scene().FindByName(name); }

  std::function<void(platform::InputState&)> beforeFrame;
  std::unique_ptr<GameSession> session_;

 private:
  std::filesystem::path dir_;
  bool press_ = false, release_ = false;
};
