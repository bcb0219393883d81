// One running game: settings, device, mixer, services and the scene, wired for a headless or windowed run.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "content/game_scene.h"
#include "platform/audio/mixer.h"
#include "platform/core/settings.h"
#include "platform/device/device.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"

class Ball_player;
class Game_Controller;
class background_update;

struct SessionOptions {
  std::string dataDir;      // empty: the user's data folder
  uint64_t seed = 1;
  int screenW = 1080, screenH = 1920;
  bool virtualClock = true;  // headless runs use a virtual wall clock
  // Samples per second the sounds and the music are made at. A run nobody listens to asks for a
  // low rate: the sources still advance and end, and making the sounds costs little.
  int audioRate = 22050;
  // False: each world's track is a silent loop, for a run nobody listens to (the music is the
  // costliest sound to make, and it is made at the first level of each world).
  bool music = true;
  // Music is synthesised on worker threads before it plays (window runs: the first frame and a
  // new world's first level do not wait for it); otherwise when it first plays.
  bool musicAhead = false;
};

// A lookup's answer, good while the scene's shape stays at `shape`.
struct KeptLookup {
  void* found = nullptr;
  uint64_t shape = ~uint64_t{0};
};

class GameSession {
 public:
  // Returns null with `error` set when the data folder or the settings are unusable.
  static std::unique_ptr<GameSession> create(const SessionOptions& opts, std::string& error);
  // create() in two halves, so that a window can open while the game is built. prepare() finds
  // the data folder, starts the log and reads the settings (null with `error` set as create's);
  // build() makes the services, the sounds and the scene, touches nothing outside the session
  // but the game's own globals, and may run on a worker thread (false with `error` set).
  static std::unique_ptr<GameSession> prepare(const SessionOptions& opts, std::string& error);
  bool build(std::string& error);
  ~GameSession();

  platform::Scene& scene() { return *scene_; }
  platform::Device& device() { return device_; }
  platform::Services& services() { return *services_; }
  platform::Mixer& mixer() { return mixer_; }
  const platform::Settings& settings() const { return settings_; }
  // Once the first frame is shown: the sound effects not made yet are made in later tasks.
  void makeEffectsLater() const { assets_.audio.makeEffectsLater(); }

  // The live objects of the current load (they change on every scene reload). Asked every frame
  // by autoplay: each answer is kept until the scene's shape moves.
  Ball_player* ball() const;
  Game_Controller* controller() const;
  background_update* background() const;

 private:
  GameSession() = default;
  SessionOptions opts_;
  platform::Settings settings_;
  platform::Device device_;
  platform::Mixer mixer_;
  std::unique_ptr<platform::Services> services_;
  GameAssets assets_;
  std::unique_ptr<platform::Scene> scene_;
  mutable KeptLookup ball_, controller_, background_;
};

// Loads the config folder's settings, then the user's settings file, then the environment.
// False, with `error` set, when there is no config folder or it has no services.ini.
bool loadSettings(const std::string& dataDir, platform::Settings& settings, std::string& error);
