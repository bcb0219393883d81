/*
 * Sets up one game session in two stages and finds its main components afterwards. prepare() makes
 * the data folder, the log and the settings; build() then makes the clock, services, audio and
 * scene from what prepare() stored, so the order is fixed. create() runs both for callers that
 * have nothing to do in between. The scene works with pointers to the session's other members,
 * which therefore have to outlive it.
 */
#include "app/game_session.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/lazy_clips.h"
#include "platform/core/log.h"

#include "ball/Ball_player.h"
#include "content/service_words.h"
#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "levelflow/PlayerData.h"
#include "levelflow/SplodgeResources.h"
#include "world/BackgroundMusicControl.h"
#include "world/background_update.h"

using namespace platform;

// Only services.ini is required; the results of the other loads are ignored, so a player without a
// settings.ini still gets a game. The environment is applied last, after the files.
bool loadSettings(const std::string& dataDir, Settings& s, std::string& error) {
  const std::string dir = Settings::findConfigDir(error);
  if (dir.empty()) return false;
  s.loadFile(dir + "/game.ini");
  s.loadFile(dir + "/runtime.ini");
  if (!s.loadFile(dir + "/services.ini")) {
    error = "the config folder " + dir + " has no readable services.ini";
    return false;
  }
  s.loadFile(dataDir + "/settings.ini");
  s.applyEnvironment();
  return true;
}

// A failure in either stage gives null and destroys the partly made session, with the reason in
// error.
std::unique_ptr<GameSession> GameSession::create(const SessionOptions& opts, std::string& error) {
  std::unique_ptr<GameSession> g = prepare(opts, error);
  if (!g || !g->build(error)) return nullptr;
  return g;
}

// The folder must exist before the log file is opened in it, and the log is opened before the
// settings are read.
std::unique_ptr<GameSession> GameSession::prepare(const SessionOptions& opts, std::string& error) {
  std::unique_ptr<GameSession> g(new GameSession());
  g->opts_ = opts;
  std::string dataDir = opts.dataDir.empty() ? Device::defaultDataDir() : opts.dataDir;
  if (!Device::ensureDir(dataDir)) {
    error = "cannot create the data folder " + dataDir;
    return nullptr;
  }
  // Each run's diagnostics go to a log file beside the progress; SPLODGE_LOG_STDERR=1 echoes them.
  platform::log().toFile(dataDir + "/splodge-pop.log", false);
  if (const char* e = std::getenv("SPLODGE_LOG_STDERR"); e && std::string(e) == "1") platform::log().toStderr(true);
  if (!loadSettings(dataDir, g->settings_, error)) return nullptr;
  // The runtime's own notes stay out of the file unless asked for (log.level = debug).
  if (auto level = g->settings_.get("log.level")) {
    platform::LogLevel least;
    if (platform::parseLogLevel(*level, least)) platform::log().setLevel(least);
    else platform::log().warning("log.level: \"" + *level + "\" is none of debug, info, warning, error");
  }
  g->device_.dataDir = dataDir;
  return g;
}

bool GameSession::build(std::string& error) {
  const SessionOptions& opts = opts_;
  const std::string& dataDir = device_.dataDir;
  device_.setScreen(opts.screenW, opts.screenH);
  // A virtual clock starts at a time set by the seed, so equal seeds start alike: 123456 leaves
  // 23456 and starts at 1,800,023,456. Either clock is chosen before the services, which are
  // handed wallClock().
  if (opts.virtualClock) device_.useVirtualClock(1.8e9 + double(opts.seed % 100000));
  else device_.useRealClock();
  // The callbacks keep this pointer, so the session must stay at one address while its services
  // live.
  Device* device = &device_;
  services_ = makeLocalServices(settings_, dataDir, opts.seed,
                                [device](const std::string& url) { device->OpenURL(url); }, &error,
                                [device] { return device->wallClock(); }, gameServiceWords());
  if (!services_) return false;
  SplodgeResources::leaderboard_high_score = services_->ids.leaderboardId;

  assets_.audio = makeGameAudio(opts.audioRate);
  if (!opts.music) {
    // One silent clip, audioRate samples long, stands in for every track. The list keeps its
    // length, so track indexes still hold.
    auto silence = std::make_shared<AudioClip>();
    silence->name = "silence";
    silence->sampleRate = opts.audioRate;
    silence->samples.assign(size_t(opts.audioRate), 0);
    assets_.audio.backgroundTracks = LazyClips(std::vector<AudioClipRef>(assets_.audio.backgroundTracks.size(), silence));
  } else if (opts.musicAhead) {
    // The first screen plays the saved level's music: making it starts before the scene and the
    // window are, and is done by the first frame or soon after (it starts when ready).
    platform::LazyClips& tracks = assets_.audio.backgroundTracks;
    tracks.workAhead(true);
    // Read into a local copy, so looking ahead does not change the game's own progress. Without a
    // loadable file the current GlobalVariables::level is used.
    PlayerData saved;
    std::string why;
    const bool loaded = GlobalVariables::ReadProgressFile(dataDir, saved, why) == GlobalVariables::FileState::Loaded;
    BackgroundMusicControl::PrepareTracks(tracks, loaded ? saved.level : GlobalVariables::level);
  }
  scene_ = std::make_unique<Scene>(device_, mixer_, opts.seed);
  // The services and the frame hook are in place before Load is given the function that builds the
  // scene.
  scene_->setServices(services_.get());
  Scene* scene = scene_.get();
  Services* services = services_.get();
  scene->addFrameStartHook([scene, services] { services->update(scene->time().time, scene->time().unscaledDeltaTime); });
  const GameAssets* assets = &assets_;
  scene->Load([assets](Scene& s) { buildGameScene(s, *assets); });
  return true;
}

GameSession::~GameSession() {
  // Goes first, while the services, device, mixer and assets it points to still exist.
  scene_.reset();
}

// Searches only when the scene's shape has changed since the last call, and takes the first match
// that is not a template. A null result is kept too, so a missing component is not searched for
// each time. Each KeptLookup must serve a single T, because the kept pointer is cast back without
// a check.
template <class T>
static T* findComponent(Scene& s, KeptLookup& kept) {
  if (kept.shape == s.shapeVersion()) return static_cast<T*>(kept.found);
  T* found = nullptr;
  for (auto& o : s.objects()) {
    if (o->isTemplate()) continue;
    if ((found = o->GetComponent<T>())) break;
  }
  kept = {found, s.shapeVersion()};
  return found;
}

// These three dereference scene_, so they may be called only after build() has made it.
Ball_player* GameSession::ball() const { return findComponent<Ball_player>(*scene_, ball_); }
Game_Controller* GameSession::controller() const { return findComponent<Game_Controller>(*scene_, controller_); }
background_update* GameSession::background() const { return findComponent<background_update>(*scene_, background_); }
