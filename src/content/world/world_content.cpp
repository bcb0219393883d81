#include "content/world/world_content.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/target/target_content.h"
#include "content/world/BurstPuff.h"
#include "content/world/ChunkFly.h"
#include "content/world/ImpactFeel.h"
#include "content/world/SelfDestruct.h"
#include "content/world/ShakeFeel.h"
#include "content/world/SplashBlob.h"
#include "content/world/ThemeTint.h"
#include "content/world/WorldLook.h"
#include "content/world/effect_textures.h"
#include "content/world/jelly_look.h"
#include "content/world/world_meshes.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/render/box_collider3d.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "world/BackgroundMusicControl.h"
#include "world/CameraShake.h"
#include "world/CreateJellySplash.h"
#include "world/RotateAroundZ.h"
#include "world/background_update.h"

using platform::GameObject;
using platform::MaterialPtr;
using platform::ParticleSystem;
using platform::Quat;
using platform::Rgba;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {

// The shaft: three 15-unit segments; the scroller moves one down by 45 each time the holder rises 15.
constexpr float kSegmentHeight = 15;
constexpr int kSegments = 3;
// Child 0 starts highest. With the back wall 24 units from the camera the visible height there is
// about 27.7, and the three segments cover it at every holder height between two recycles.
constexpr float kTopSegmentY = 7.5f;
constexpr float kWallThickness = 2;
constexpr float kWallFront = -4;      // side walls reach this far towards the camera...
constexpr float kBackWallZ = 4;       // ...and back to the back wall's face
constexpr float kBackWallDepth = 0.5f;
constexpr float kScreenColliderZ = -6;
constexpr float kCameraZ = -20;
// The shaft's surfaces are lit at their corners (WorldLook), this far apart at most: within a
// few levels of lighting every pixel, and every triangle more costs a software rasteriser.
constexpr float kLightCell = 2.0f;

MaterialPtr litMaterial(const std::string& name, Rgba color, Rgba emission, float gloss) {
  auto m = std::make_shared<platform::Material>(name, platform::ShaderKind::Lit);
  m->SetColor("_Color", color);
  m->SetColor("_EmissionColor", emission);
  m->glossiness = gloss;
  return m;
}

MaterialPtr jellyMaterial(const std::string& name, Rgba color, Rgba emission,
                          const platform::SurfaceLook& look = jellyLook()) {
  auto m = std::make_shared<platform::Material>(name, platform::ShaderKind::Lit);
  m->look = look;
  m->transparent = true;
  m->glossiness = 0.92f;
  m->SetColor("_Color", color);
  m->SetColor("_EmissionColor", emission);
  return m;
}

// Particles draw as glossy round drops; their colour is the particle's own, so the material stays white.
MaterialPtr particleMaterial(const std::string& name) {
  auto m = std::make_shared<platform::Material>(name, platform::ShaderKind::Particle);
  m->transparent = true;
  return m;
}

// Rotation that turns +z onto `dir` (the light's forward axis is its direction).
Quat lookRotation(Vec3 dir) {
  Vec3 from{0, 0, 1};
  Vec3 to = dir.normalized();
  Vec3 axis = Vec3::cross(from, to);
  float c = std::clamp(Vec3::dot(from, to), -1.0f, 1.0f);
  if (axis.length() < 1e-6f) return c > 0 ? Quat::identity() : Quat::axisAngle({0, 1, 0}, 180);
  return Quat::axisAngle(axis, std::acos(c) * platform::kRad2Deg);
}

// A box of the shaft centred at `at` (its parent segment's space). The shaft scrolls up and down
// past a fixed camera: the faces towards it stay the same.
std::shared_ptr<platform::Mesh> shaftBoxMesh(Vec3 at, Vec3 size) {
  const Vec3 viewer = Vec3{0, 0, kCameraZ} - Vec3{at.x, 0, at.z};
  auto mesh = makeFineBoxMesh(size, kLightCell, viewer);
  orderFacesTowards(*mesh, viewer);
  return mesh;
}

GameObject* boxObject(Scene& scene, const std::string& name, GameObject* parent, Vec3 localPos, Vec3 size,
                      const MaterialPtr& material) {
  GameObject* go = scene.CreateObject(name, parent);
  go->transform.localPosition = localPos;
  // The size lives in the mesh, not the scale: a splash parented to a wall keeps its own shape.
  go->AddComponent<platform::MeshRenderer>(shaftBoxMesh(localPos, size), material);
  return go;
}

struct SegmentMaterials {
  MaterialPtr wall, backWall, trim, cog;
};

void buildSegment(Scene& scene, WorldObjects& w, background_update* bu, int index, float halfWidth,
                  const SegmentMaterials& mats, const std::shared_ptr<platform::Mesh>& cogMesh) {
  WorldLook* look = w.look;
  GameObject* seg = scene.CreateObject("Segment" + std::to_string(index), w.environmentHolder);
  seg->transform.localPosition = {0, kTopSegmentY - kSegmentHeight * index, 0};

  const float inner = halfWidth + 0.05f;  // just outside the play plane, so no hazard is covered
  const float depth = kBackWallZ + kBackWallDepth - kWallFront;
  const float midZ = (kBackWallZ + kBackWallDepth + kWallFront) * 0.5f;
  // Ledges every 5 units on both sides, behind the play plane, so the scroll reads as a fall down
  // a shaft: the segment's six in one mesh, drawn at once.
  constexpr float kLedgeZ = 2.4f;
  auto ledgeMesh = std::make_shared<platform::Mesh>();
  ledgeMesh->name = "ledges";
  for (int side = -1; side <= 1; side += 2) {
    Vec3 size{kWallThickness, kSegmentHeight, depth};
    GameObject* wall = boxObject(scene, side < 0 ? "WallLeft" : "WallRight", seg,
                                 {side * (inner + kWallThickness * 0.5f), 0, midZ}, size, mats.wall);
    wall->tag = "Wall";
    auto* box = wall->AddComponent<platform::BoxCollider3D>();
    box->size = size;
    w.walls.push_back(wall);
    bu->Walls.push_back(wall);
    look->walls.push_back(wall);

    for (int k = -1; k <= 1; ++k) {
      const Vec3 at{side * (inner - 0.15f), k * 5.0f + 2.5f, kLedgeZ};
      appendMesh(*ledgeMesh, *shaftBoxMesh(at, {0.3f, 0.25f, 3.2f}), {at.x, at.y, 0});
    }
  }
  GameObject* ledges = scene.CreateObject("Ledges", seg);
  ledges->transform.localPosition = {0, 0, kLedgeZ};
  ledges->AddComponent<platform::MeshRenderer>(ledgeMesh, mats.trim);
  bu->BackgroundWalls.push_back(ledges);
  look->backdrops.push_back(ledges);

  GameObject* back = boxObject(scene, "BackWall", seg, {0, 0, kBackWallZ + kBackWallDepth * 0.5f},
                               {2 * (inner + kWallThickness), kSegmentHeight, kBackWallDepth}, mats.backWall);
  bu->BackgroundWalls.push_back(back);
  look->backdrops.push_back(back);

  // One slowly turning cog per segment, alternating sides, in the side walls' colours.
  GameObject* cog = scene.CreateObject("Cog", seg);
  cog->transform.localPosition = {(index % 2 == 0 ? -1.0f : 1.0f) * halfWidth * 0.45f, 1.5f, kBackWallZ - 0.2f};
  cog->transform.setLocalEulerAngles({0, 0, 7.0f * index});
  cog->AddComponent<platform::MeshRenderer>(cogMesh, mats.cog);
  cog->AddComponent<RotateAroundZ>();
  bu->Walls.push_back(cog);
  look->decorations.push_back(cog);
}

GameObject* buildSplashTemplate(Scene& scene, const std::string& name, platform::TexturePtr picture, bool onScreen,
                                const MaterialPtr& dripMaterial) {
  GameObject* t = scene.CreateTemplate(name);
  auto* ps = t->AddComponent<ParticleSystem>();
  ps->duration = 0.1f;
  ps->bursts = {{0, onScreen ? 2 : 3}};
  ps->startLifetime = onScreen ? Vec2{1.8f, 2.6f} : Vec2{1.0f, 1.8f};
  ps->startSpeed = {0, 0.2f};
  ps->startSize = onScreen ? Vec2{0.12f, 0.2f} : Vec2{0.1f, 0.18f};
  ps->gravityModifier = onScreen ? 0.03f : 0.08f;  // drops creep down the glass, drips fall off walls
  ps->drag = 2;
  ps->emitShape = ParticleSystem::EmitShape::Sphere;
  ps->shapeRadius = onScreen ? 0.25f : 0.35f;
  ps->endSizeFactor = 0.5f;
  ps->endAlpha = 0;
  ps->material = dripMaterial;

  auto* sprite = t->AddComponent<platform::SpriteRenderer>();
  sprite->sprite = makeSprite(std::move(picture), name);
  sprite->color = {1, 1, 1, 0};  // SplashBlob tints it on its first frame
  sprite->sortingOrder = onScreen ? 20 : 5;

  auto* blob = t->AddComponent<SplashBlob>();
  blob->size = onScreen ? Vec2{1.35f, 1.35f} : Vec2{2.0f, 2.0f};
  // A short fade: a half-faded splash over a contrasting theme reads as a grey smudge.
  blob->lifetime = onScreen ? 2.6f : 2.2f;
  blob->fadeStart = onScreen ? 2.0f : 1.6f;
  t->AddComponent<SelfDestruct>()->lifetime = 2.7f;  // just past the longest drip
  return t;
}

// Party colours the level-complete paper mixes with the world's own jelly colour.
const std::vector<Rgba> kConfettiColours = {
    {1.0f, 0.84f, 0.2f, 1}, {1.0f, 0.36f, 0.55f, 1}, {0.3f, 0.78f, 1.0f, 1},
    {0.45f, 0.92f, 0.45f, 1}, {0.72f, 0.45f, 1.0f, 1}, {1.0f, 1.0f, 1.0f, 1},
};

void makePaper(ParticleSystem& ps) {
  ps.paper = true;
  ps.palette = kConfettiColours;
  ps.startSize = {0.3f, 0.5f};
  ps.material = particleMaterial("confetti");
}

GameObject* buildConfetti(Scene& scene, float halfWidth) {
  GameObject* c = scene.CreateObject("LevelCompleteConfetti");
  // Emitted along local +y; turned over so the paper starts falling from above the screen.
  c->transform.localPosition = {0, 10.5f, -3};
  c->transform.localRotation = Quat::euler(0, 0, 180);
  auto* ps = c->AddComponent<ParticleSystem>();
  ps->looping = true;
  ps->duration = 2;
  ps->bursts = {{0, 90}};
  ps->rateOverTime = 45;
  ps->maxParticles = 400;
  ps->emitShape = ParticleSystem::EmitShape::Box;
  ps->shapeBox = {2 * halfWidth + 2, 0.5f, 2};
  ps->startSpeed = {0.5f, 2.5f};
  ps->startLifetime = {4, 6};
  ps->gravityModifier = 0.25f;
  ps->drag = 0.4f;
  ps->endAlpha = 0.6f;
  makePaper(*ps);

  // The moment of winning fills the whole screen at once, then the rain above keeps it going.
  GameObject* pop = scene.CreateObject("ConfettiPop", c);
  pop->transform.localPosition = {0, 10, 0};  // local y runs down the screen
  auto* burst = pop->AddComponent<ParticleSystem>();
  burst->duration = 0.2f;
  burst->bursts = {{0, 160}};
  burst->maxParticles = 160;
  burst->emitShape = ParticleSystem::EmitShape::Box;
  burst->shapeBox = {2 * halfWidth, 18, 2};
  burst->startSpeed = {-3, 3};
  burst->startLifetime = {2.5f, 4};
  burst->gravityModifier = 0.3f;
  burst->drag = 1.2f;
  burst->endAlpha = 0.4f;
  burst->fixedSeed = 0xC0FFE7;  // decoration only: it must not take a draw from the game's generator
  makePaper(*burst);
  pop->AddComponent<ThemeTint>();
  c->SetActive(false);
  return c;
}

}  // namespace

float playHalfWidth(Scene& scene) {
  // The same visible half-width the hazards use: half of 23.095 scaled by the screen's aspect ratio.
  const platform::Device& d = scene.device();
  return 23.095f * static_cast<float>(d.screenWidth) / static_cast<float>(d.screenHeight) * 0.5f;
}

WorldObjects buildWorld(Scene& scene, const platform::LazyClips& tracks) {
  WorldObjects w;
  const float halfWidth = playHalfWidth(scene);

  // Camera and light.
  // The rig carries the felt knock; the camera's own jitter runs inside it.
  GameObject* rig = scene.CreateObject("CameraRig");
  rig->AddComponent<ShakeFeel>();
  w.cameraObject = scene.CreateObject("Main Camera", rig);
  w.cameraObject->tag = "MainCamera";
  w.cameraObject->transform.localPosition = {0, 0, kCameraZ};
  auto* cam = w.cameraObject->AddComponent<platform::Camera>();
  cam->fieldOfView = 60;
  cam->backgroundColor = {0.9f, 0.9f, 0.9f, 1};
  w.cameraObject->AddComponent<CameraShake>();

  platform::Environment& env = scene.environment();
  w.light = scene.CreateObject("Key Light");
  w.light->transform.localRotation = lookRotation(env.keyLightDirection);
  auto* light = w.light->AddComponent<platform::Light>();
  light->color = env.keyLightColor;
  light->intensity = env.keyLightIntensity;

  // The environment and its scroller.
  w.environment = scene.CreateObject("Environment");
  w.environment->tag = "Environment";
  w.bu = w.environment->AddComponent<background_update>();
  env.fogColor = w.bu->FogColors[0];
  env.ambientLight = w.bu->AmbientColors[0];

  w.look = w.environment->AddComponent<WorldLook>();
  w.look->bu = w.bu;
  w.environmentHolder = scene.CreateObject("EnvironmentHolder", w.environment);
  w.bu->EnvironmentHolder = &w.environmentHolder->transform;

  SegmentMaterials mats;
  mats.wall = litMaterial("wall", w.bu->WallAlbeidos[0], w.bu->WallEmissions[0], 0.35f);
  mats.backWall = litMaterial("back wall", w.bu->BackWallColors[0], Rgba::black(), 0.2f);
  mats.trim = mats.backWall;
  mats.cog = mats.wall;
  auto cogMesh = makeCogMesh(10, 1.1f, 1.45f, 0.3f);
  for (int i = 0; i < kSegments; ++i) buildSegment(scene, w, w.bu, i, halfWidth, mats, cogMesh);

  // Stands for the glass: jelly flying at the camera lands here.
  w.screenCollider = scene.CreateObject("ScreenCollider");
  w.screenCollider->tag = "Screen";
  w.screenCollider->transform.localPosition = {0, 0, kScreenColliderZ};
  w.screenCollider->AddComponent<platform::BoxCollider3D>()->size = {60, 80, 0.2f};

  // Music.
  GameObject* music = scene.CreateObject("BackgroundMusic");
  auto* source = music->AddComponent<platform::AudioSource>();
  source->loop = true;
  source->volume = kMusicVolume;
  w.bgm = music->AddComponent<BackgroundMusicControl>();
  w.bgm->BackgroundTracks = tracks;
  w.bu->bgm = w.bgm;

  w.confetti = buildConfetti(scene, halfWidth);

  // Splash templates.
  MaterialPtr drip = particleMaterial("splash drip");
  for (int k = 0; k < 4; ++k) {
    w.splashes[k] = buildSplashTemplate(scene, "Splash" + std::to_string(k + 1), makeSplatTexture(k), false, drip);
    w.screenSplashes[k] =
        buildSplashTemplate(scene, "ScreenSplash" + std::to_string(k + 1), makeDropTexture(k), true, drip);
  }
  return w;
}

void linkWorldToTarget(const WorldObjects& world, const TargetObjects& target) {
  world.bu->obstacle_jelly = target.obstacle;
  world.bu->JellyEffectParticle = target.JellyEffect;
}

GameObject* buildJellyExplodeTemplate(Scene& scene, const WorldObjects& world) {
  GameObject* root = scene.CreateTemplate("JellyExplode");
  const Rgba jelly = world.bu->JellyEmission[0];

  // Child 0: the target's skin popping outward.
  GameObject* skin = scene.CreateObject("Skin", root);
  skin->AddComponent<platform::MeshRenderer>(platform::Mesh::sphere(16, 24), jellyMaterial("burst skin", Rgba::black(), jelly));
  auto* puff = skin->AddComponent<BurstPuff>();
  puff->startScale = 1;  // the target's own size: it stands at unit scale
  puff->peakScale = 2.2f;
  puff->growTime = 0.1f;
  puff->endTime = 0.28f;

  // Child 1: chunks thrown apart.
  GameObject* chunks = scene.CreateObject("Chunks", root);
  chunks->transform.localScale = {1.2f, 1.2f, 1.2f};
  // Lit rather than jelly: flung far from the mesh's centre, the jelly shading would go dark,
  // while a lit black base under the emission glows in the theme's colour.
  chunks->AddComponent<platform::SkinnedMeshRenderer>(makeChunkMesh(11, 2.6f, 1.6f, 5),
                                                      litMaterial("burst chunks", Rgba::black(), jelly, 0.9f));
  chunks->AddComponent<ChunkFly>()->flightTime = 0.75f;

  // Children 2 and 3: big globs that make the splashes. The first few fly at the camera and land
  // on the glass; the others fly flat just in front of the play plane, so the walls they hit are
  // at the edge of the picture.
  auto globs = [&](const std::string& name, bool atCamera) {
    GameObject* g = scene.CreateObject(name, root);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->duration = 0.2f;
    ps->startSize = {0.35f, 0.6f};
    ps->startLifetime = {1.5f, 2};
    ps->collision = true;
    ps->collidesWithTags = {"Wall", "Screen"};
    ps->killOnCollision = true;
    ps->startColor = jelly;
    ps->material = particleMaterial("jelly glob");
    if (atCamera) {
      g->transform.localRotation = Quat::euler(-90, 0, 0);  // the cone's axis (+y) points at the camera
      ps->emitShape = ParticleSystem::EmitShape::Cone;
      ps->coneAngle = 55;
      ps->shapeRadius = 0.3f;
      ps->bursts = {{0, 5}};
      ps->startSpeed = {10, 15};
      ps->gravityModifier = 0.6f;
    } else {
      g->transform.localPosition = {0, 0, -0.25f};  // hits must land on the camera's side to count
      ps->emitShape = ParticleSystem::EmitShape::Circle;
      ps->shapeRadius = 0.4f;
      ps->bursts = {{0, 6}};
      ps->startSpeed = {13, 17};
      ps->gravityModifier = 0.5f;
    }
    g->AddComponent<ThemeTint>();
    auto* splash = g->AddComponent<CreateJellySplash>();
    splash->Splash1 = world.splashes[0];
    splash->Splash2 = world.splashes[1];
    splash->Splash3 = world.splashes[2];
    splash->Splash4 = world.splashes[3];
    splash->ScreenSplash1 = world.screenSplashes[0];
    splash->ScreenSplash2 = world.screenSplashes[1];
    splash->ScreenSplash3 = world.screenSplashes[2];
    splash->ScreenSplash4 = world.screenSplashes[3];
  };
  globs("ScreenGlobs", true);
  globs("WallGlobs", false);

  // Child 4: a fine spray that only decorates.
  GameObject* spray = scene.CreateObject("JellySpray", root);
  auto* sp = spray->AddComponent<ParticleSystem>();
  sp->duration = 0.2f;
  sp->bursts = {{0, 45}};
  sp->emitShape = ParticleSystem::EmitShape::Sphere;
  sp->shapeRadius = 0.5f;
  sp->startSpeed = {3, 9};
  sp->startSize = {0.08f, 0.22f};
  sp->startLifetime = {0.5f, 1.1f};
  sp->gravityModifier = 1.2f;
  sp->drag = 0.5f;
  sp->endSizeFactor = 0.3f;
  sp->endAlpha = 0.2f;
  sp->startColor = jelly;
  sp->material = particleMaterial("jelly spray");
  spray->AddComponent<ThemeTint>();
  return root;
}

GameObject* buildPlayerExplodeTemplate(Scene& scene, Rgba ballColor, platform::LazyClip sound) {
  GameObject* root = scene.CreateTemplate("PlayerExplode");
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->duration = 0.2f;
  ps->bursts = {{0, 90}};
  ps->emitShape = ParticleSystem::EmitShape::Sphere;
  ps->shapeRadius = 0.4f;
  ps->startSpeed = {5, 14};
  ps->startSize = {0.15f, 0.45f};
  ps->startLifetime = {0.6f, 1.2f};
  ps->gravityModifier = 1;
  ps->drag = 0.6f;
  ps->endSizeFactor = 0.3f;
  ps->endAlpha = 0.1f;
  ps->startColor = ballColor;
  ps->material = particleMaterial("ball burst");
  root->AddComponent<SelfDestruct>()->lifetime = 3;

  GameObject* skin = scene.CreateObject("Skin", root);
  // The ball's own dense gel, without its outline: a pop of the ball, not a bubble.
  platform::SurfaceLook pop = ballLook();
  pop.outline = 0;
  skin->AddComponent<platform::MeshRenderer>(platform::Mesh::sphere(16, 24),
                                             jellyMaterial("ball burst skin", ballColor, Rgba::black(), pop));
  auto* puff = skin->AddComponent<BurstPuff>();
  puff->startScale = 1;
  puff->peakScale = 3.2f;
  puff->growTime = 0.07f;
  puff->endTime = 0.3f;

  auto* bang = root->AddComponent<platform::AudioSource>();
  bang->clipOnPlay = std::move(sound);
  bang->playOnAwake = true;
  auto* feel = root->AddComponent<ImpactFeel>();
  feel->flashColour = {ballColor.r, ballColor.g, ballColor.b, 0.45f};
  return root;
}
