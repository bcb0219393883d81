// Shared by the benchmarks: the whole game with autoplay at the controls, run headless or drawn,
// in a data folder of its own, and small statistics helpers.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "levelflow/GlobalVariables.h"
#include "platform/audio/null_audio_device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "world/CameraShake.h"

namespace bench {

class AutoplayedGame {
 public:
  // `level` is where the progress starts (41 and above: the endless levels).
  AutoplayedGame(int width, int height, int level = 1, uint64_t seed = 1) {
    dir_ = std::filesystem::temp_directory_path() /
           ("splodge_bench_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    if (level > 1) {
      platform::StringOut out, err;
      const std::string lv = "level=" + std::to_string(level), dir = dir_.string();
      const char* argv[] = {"splodge-pop", "progress", "set", lv.c_str(), "--data-dir", dir.c_str()};
      runCommandLine(6, const_cast<char**>(argv), out, err);
    }
    GlobalVariables::ResetToDefaults();
    CameraShake::shakeDuration = 0;
    SessionOptions o;
    o.dataDir = dir_.string();
    o.seed = seed;
    o.screenW = width;
    o.screenH = height;
    o.audioRate = 8000;  // as in a headless run: nobody listens
    o.music = false;
    session_ = GameSession::create(o, error_);
    if (!session_) return;
    session_->mixer().sampleRate = 1000;  // as in a headless run
    autoplay_ = std::make_unique<Autoplay>(*session_);
    session_->scene().setInputSource([this, width, height](platform::InputState& in) {
      in.pointer = {width * 0.5f, height * 0.35f};
      if (releaseNext_) {
        in.primaryUp = true;
        releaseNext_ = false;
      }
      if (frame_ == pressAt) {
        in.primaryDown = in.primaryHeld = true;
        releaseNext_ = true;
      } else if (autoplayOn) {
        autoplay_->apply(in);
      }
      ++frame_;
    });
  }
  ~AutoplayedGame() {
    autoplay_.reset();
    session_.reset();
    std::filesystem::remove_all(dir_);
  }

  bool ok() const { return session_ != nullptr; }
  const std::string& error() const { return error_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      session_->scene().Frame(1.0f / 30.0f);
      audio_.pump(session_->mixer(), 1.0 / 30.0);
    }
  }
  // Plays until `done()` holds, at most `limit` frames; false if it never did.
  template <class Done>
  bool until(Done done, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  GameSession& session() { return *session_; }
  platform::Scene& scene() { return session_->scene(); }
  const platform::Services* services() const { return &session_->services(); }
  bool autoplayOn = true;
  long pressAt = -1;  // a press in the middle of the screen on this frame (0 is the first)

  // The object called `name`, if it is active.
  platform::GameObject* shown(const std::string& name) {
    for (const auto& o : scene().objects())
      if (o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
  }

 private:
  long frame_ = 0;
  bool releaseNext_ = false;
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path dir_;
  std::string error_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<Autoplay> autoplay_;
  platform::NullAudioDevice audio_;
};

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

inline double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace bench
