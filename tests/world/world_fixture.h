// A scene holding the game's world and target as the content builds them, with a game controller
// that only lends SetEnemyColour and a ball that only lends its flags (both objects stay inactive,
// so their own hooks never run).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ball/Ball_player.h"
#include "content/target/target_content.h"
#include "content/world/world_content.h"
#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/testing/headless_rig.h"
#include "target/Obstacle.h"
#include "world/BackgroundMusicControl.h"
#include "world/CameraShake.h"
#include "world/background_update.h"

struct WorldScene {
  std::unique_ptr<platform::HeadlessRig> rig;
  WorldObjects world;
  TargetObjects target{};
  Game_Controller* gc = nullptr;
  platform::GameObject* enemyHolder = nullptr;
  std::vector<std::shared_ptr<const platform::AudioClip>> tracks;

  // Loads the scene at `level` (the first frame's set-up reads it) and runs no frame.
  explicit WorldScene(int level = 1, uint64_t seed = 5) {
    GlobalVariables::ResetToDefaults();
    GlobalVariables::level = level;
    CameraShake::shakeDuration = 0;
    for (int k = 0; k < 8; ++k) {
      auto clip = std::make_shared<platform::AudioClip>();
      clip->name = "track" + std::to_string(k);
      clip->sampleRate = 8000;
      clip->setSamples(std::vector<float>(8000 * 4, 0.1f));  // four seconds
      tracks.push_back(clip);
    }
    rig = std::make_unique<platform::HeadlessRig>(seed);
    rig->scene.Load([this](platform::Scene& s) {
      world = buildWorld(s, platform::LazyClips(tracks));
      target = buildTarget(s);
      linkWorldToTarget(world, target);
      platform::GameObject* b = s.CreateObject("Ball");
      b->SetActive(false);
      target.obstacle->GetComponent<Obstacle>()->ball_player = b->AddComponent<Ball_player>();
      platform::GameObject* g = s.CreateObject("GameController");
      g->SetActive(false);
      gc = g->AddComponent<Game_Controller>();
      enemyHolder = s.CreateObject("enemy1", g);
      gc->enemy1 = enemyHolder;
      gc->enemyMat = std::make_shared<platform::Material>("enemy");
      world.bu->gc = gc;
    });
  }
  ~WorldScene() {
    CameraShake::shakeDuration = 0;
    GlobalVariables::ResetToDefaults();
  }

  background_update& bu() { return *world.bu; }
  int trackPlaying() const;
};

inline int WorldScene::trackPlaying() const {
  auto* src = world.bgm->gameObject()->GetComponent<platform::AudioSource>();
  for (size_t k = 0; k < tracks.size(); ++k)
    if (src->clip == tracks[k]) return static_cast<int>(k);
  return -1;
}
