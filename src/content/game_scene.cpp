#include "content/game_scene.h"

#include "ads/AdInitialize.h"
#include "ball/Ball_player.h"
#include "content/debug/DebugOverlay.h"
#include "content/enemies/enemy_content.h"
#include "content/target/star_content.h"
#include "content/target/target_content.h"
#include "content/ui/ui_content.h"
#include "content/world/PopIn.h"
#include "content/world/SinkIn.h"
#include "content/world/WorldLook.h"
#include "content/world/jelly_look.h"
#include "content/world/world_content.h"
#include "levelflow/Game_Controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "target/horizontal_movement.h"
#include "target/Obstacle.h"
#include "target/vertical_movement.h"
#include "world/background_update.h"

using namespace platform;

namespace {

// Pink, so that it stands out on the pale first world as well as on the dark ones.
constexpr Rgba kBallColour{1.0f, 0.45f, 0.66f, 1};

// The ball: a glossy unit sphere with a falling trail (child 0) and a perfect-streak halo (child 1).
GameObject* buildBall(Scene& s, const GameAssets& a) {
  GameObject* ball = s.CreateObject("Player");
  auto mat = std::make_shared<Material>("ball", ShaderKind::Lit);
  mat->look = ballLook();
  mat->setColor(kBallColour);
  mat->SetColor("_EmissionColor", {0.35f, 0.08f, 0.18f, 1});
  mat->transparent = true;
  mat->glossiness = 0.9f;
  // As round as it looks at a phone's size: each triangle more costs a software rasteriser.
  ball->AddComponent<MeshRenderer>(Mesh::sphere(12, 16), mat);
  auto* rb = ball->AddComponent<Rigidbody2D>();
  // A light ball with some drag: the level's push sets the pace, the drag keeps late levels catchable.
  rb->mass = 0.6f;
  rb->drag = 0.5f;
  rb->gravityScale = 0;
  Collider2D::AddCircle(ball, 0.5f);
  auto* src = ball->AddComponent<AudioSource>();
  src->volume = 0.9f;

  GameObject* trail = s.CreateObject("Trail", ball);
  auto* ps = trail->AddComponent<ParticleSystem>();
  ps->looping = true;
  ps->duration = 1;
  ps->rateOverTime = 40;
  ps->startLifetime = {0.25f, 0.45f};
  ps->startSpeed = {0.2f, 0.6f};
  ps->startSize = {0.25f, 0.45f};
  ps->endSizeFactor = 0.1f;
  ps->endAlpha = 0;
  ps->startColor = {1, 1, 1, 0.5f};
  ps->emitShape = ParticleSystem::EmitShape::Sphere;
  ps->shapeRadius = 0.3f;
  trail->SetActive(false);

  GameObject* halo = s.CreateObject("Halo", ball);
  auto haloMat = std::make_shared<Material>("halo", ShaderKind::Unlit);
  haloMat->setColor({1, 0.95f, 0.6f, 0.25f});
  haloMat->SetColor("_EmissionColor", {1.2f, 1.0f, 0.4f, 1});
  haloMat->transparent = true;
  halo->AddComponent<MeshRenderer>(Mesh::sphere(10, 14), haloMat);
  halo->transform.localScale = {1, 1, 1};

  auto* bp = ball->AddComponent<Ball_player>();
  bp->SplashAudioClips = a.audio.splashClips;
  ball->AddComponent<SinkIn>();
  return ball;
}

}  // namespace

void buildGameScene(Scene& s, const GameAssets& a) {
  buildAdController(s);

  WorldObjects world = buildWorld(s, a.audio.backgroundTracks);
  TargetObjects target = buildTarget(s);
  GameObject* star = buildStar(s, a.audio.cue(GameAudio::kStar));
  // The controller comes before the ball so that its scene start (the random theme among them)
  // runs before the ball's first drop is set up.
  GameObject* controller = s.CreateObject("GameController");
  controller->tag = "GameController";
  auto* gc = controller->AddComponent<Game_Controller>();
  auto* doneSound = controller->AddComponent<AudioSource>();
  doneSound->clipOnPlay = a.audio.cue(GameAudio::kLevelComplete);

  GameObject* ball = buildBall(s, a);
  auto* bp = ball->GetComponent<Ball_player>();

  GameObject* enemy1 = s.CreateObject("enemy1");
  auto enemyMat = std::make_shared<Material>("enemyMat", ShaderKind::Lit);
  enemyMat->glossiness = 0.7f;
  buildHazardPatterns(s, enemy1, enemyMat, target.obstacle);

  GameObject* jellyExplode = buildJellyExplodeTemplate(s, world);
  GameObject* playerExplode = buildPlayerExplodeTemplate(s, kBallColour, a.audio.cue(GameAudio::kExplosion));

  // References between the pieces, as the scene configures them.
  bp->obstacle = target.obstacle;
  bp->game_controller = gc;
  bp->JellyExplode = jellyExplode;
  bp->Star = star;
  bp->JellyCenter = target.JellyCenter;
  bp->JellyEffect = target.JellyEffect;
  bp->bu = world.bu;
  target.obstacle->GetComponent<Obstacle>()->ball_player = bp;
  target.obstacle->GetComponent<horizontal_movement>()->bp = bp;
  target.obstacle->GetComponent<vertical_movement>()->bp = bp;

  gc->Player = ball;
  gc->bu = world.bu;
  gc->ball_player = bp;
  gc->obstacle = target.obstacle;
  gc->PlayerExplode = playerExplode;
  gc->LevelCompleteConfetti = world.confetti;
  gc->enemy1 = enemy1;
  gc->enemyMat = enemyMat;

  linkWorldToTarget(world, target);
  world.look->hazards = enemyMat;
  world.look->target = target.obstacle;
  world.bu->gc = gc;

  // Each drop's new target, star and hazards spring in; only their drawing grows.
  target.obstacle->AddComponent<PopIn>();
  star->AddComponent<PopIn>();
  for (GameObject* pattern : enemy1->children()) pattern->AddComponent<PopIn>();

  buildUi(s, gc, bp);
  buildDebugOverlay(s, gc);
}
