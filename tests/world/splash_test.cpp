// Jelly particles hitting walls and the screen collider leave splashes: only on the camera's side
// of the play plane, one of four templates per hit, stuck to the wall they hit, in the theme colour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "content/world/world_content.h"
#include "platform/render/box_collider3d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "world/CreateJellySplash.h"
#include "world_fixture.h"

using namespace platform;

namespace {

// Fires particles at colliders in the built world and checks the splash objects that the hits
// leave behind. The fixture adds a test wall and an emitter carrying both the particle gun and the
// splash behaviour, which gets the world's own templates. fire aims, emits and runs enough frames
// for the hits to land; copies then finds the results by name among the scene's objects. Several
// tests also compare a copy of the scene's random generator with the live one to count template
// draws, so nothing else may draw from it during those frames.
constexpr Rgba kTheme{0.1f, 0.9f, 0.3f, 1};

// Gives the shortest turn from +y to dir, about their cross product. For {1, 0, 0} the axis is {0,
// 0, -1} and the angle 90 degrees. When dir lies along y the cross product vanishes and gives no
// axis, so straight up returns no turn and straight down a half turn about x.
Quat turnUpTo(Vec3 dir) {
  Vec3 up{0, 1, 0};
  Vec3 axis = Vec3::cross(up, dir);
  if (axis.length() < 1e-6f) return Vec3::dot(up, dir) > 0 ? Quat::identity() : Quat::axisAngle({1, 0, 0}, 180);
  return Quat::axisAngle(axis, std::acos(Vec3::dot(up, dir.normalized())) * kRad2Deg);
}

class Splashes : public ::testing::Test {
 protected:
  WorldScene w;
  // Bound to the scene inside w, so it has to be declared after w.
  Scene& scene = w.rig->scene;
  GameObject* wall = nullptr;
  GameObject* emitter = nullptr;
  ParticleSystem* gun = nullptr;
  CreateJellySplash* splash = nullptr;

  void SetUp() override {
    log().capture(true);
    log().clearCaptured();
    // The world's first-frame set-up runs here, before the speed and colour below are overridden,
    // so it cannot replace them.
    w.rig->frames(1);
    w.bu().up_speed = {0, 0, 0};
    w.bu().cubeColor = kTheme;

    wall = box("TestWall", "Wall", {3, 0, -1}, {1, 4, 4});

    // A particle gun: every particle leaves the emitter's origin along its +y axis at one speed.
    emitter = scene.CreateObject("Emitter");
    gun = emitter->AddComponent<ParticleSystem>();
    // Only the particles asked for through Emit should fly, so that hits can be counted exactly.
    gun->playOnAwake = false;
    gun->emitShape = ParticleSystem::EmitShape::Box;
    gun->shapeBox = {0, 0, 0};
    gun->startSpeed = {30, 30};
    gun->startLifetime = {5, 5};
    // Has to exceed the largest burst, the 400 particles of TemplateChoice.
    gun->maxParticles = 1000;
    gun->collision = true;
    splash = emitter->AddComponent<CreateJellySplash>();
    splash->Splash1 = w.world.splashes[0];
    splash->Splash2 = w.world.splashes[1];
    splash->Splash3 = w.world.splashes[2];
    splash->Splash4 = w.world.splashes[3];
    splash->ScreenSplash1 = w.world.screenSplashes[0];
    splash->ScreenSplash2 = w.world.screenSplashes[1];
    splash->ScreenSplash3 = w.world.screenSplashes[2];
    splash->ScreenSplash4 = w.world.screenSplashes[3];
    w.rig->frames(1);  // the splash behaviour's first-frame set-up
  }
  void TearDown() override { log().capture(false); }

  GameObject* box(const std::string& name, const std::string& tag, Vec3 at, Vec3 size) {
    GameObject* go = scene.CreateObject(name);
    go->tag = tag;
    go->transform.localPosition = at;
    go->AddComponent<BoxCollider3D>()->size = size;
    return go;
  }

  // Eight frames at a thirtieth of a second carry a particle 8 units, while the test wall's near
  // face is at most 2.5 away from x = 0. The emitter has no parent, so from is a world position.
  void fire(Vec3 from, Vec3 dir, int n) {
    emitter->transform.localPosition = from;
    emitter->transform.localRotation = turnUpTo(dir);
    gun->Emit(n);
    w.rig->frames(8);  // 30 units a second: every hit lands within these frames
  }

  // The stem must match at the start of the name, so "Splash" does not pick up
  // "ScreenSplash1(Clone)". Requiring "(Clone)" leaves out the templates themselves, and destroyed
  // objects still in the list are skipped. Results keep the scene's object order.
  std::vector<GameObject*> copies(const std::string& stem) const {
    std::vector<GameObject*> out;
    for (auto& o : scene.objects())
      if (!o->destroyed() && o->name.rfind(stem, 0) == 0 && o->name.find("(Clone)") != std::string::npos)
        out.push_back(o.get());
    return out;
  }
  int count(const std::string& name) const { return static_cast<int>(copies(name).size()); }
};

TEST_F(Splashes, FindsTheScrollerBeforeItsFirstFrame) {
  EXPECT_EQ(splash->bu, w.world.bu);
  EXPECT_TRUE(log().contains("Start of particle collision"));
}

struct WallCase {
  const char* name;
  Vec3 wallScale;
};
// GoogleTest prints the case by its name through this, instead of dumping its bytes.
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class WallSplash : public Splashes, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallSplash, SticksToTheWallItHitAndTakesItsScale) {
  wall->transform.localScale = GetParam().wallScale;
  // Read after scaling, which moves the face: the unit wall's is at x = 2.5, the doubled one's at
  // 2.
  const float face = wall->GetComponent<BoxCollider3D>()->worldMin().x;
  fire({0, 0.5f, -1}, {1, 0, 0}, 1);

  auto made = copies("Splash");
  ASSERT_EQ(made.size(), 1u);
  GameObject* s = made[0];
  EXPECT_EQ(s->parent(), wall);
  // A local scale of one under the wall means that the splash takes on the wall's scale instead of
  // compensating for it.
  EXPECT_EQ(s->transform.localScale, Vec3(1, 1, 1));
  EXPECT_NEAR((s->transform.lossyScale() - GetParam().wallScale).length(), 0, 1e-5);
  EXPECT_NEAR((s->transform.position() - Vec3(face, 0.5f, -1)).length(), 0, 1e-3);
  EXPECT_EQ(s->GetComponent<ParticleSystem>()->startColor, kTheme);
  EXPECT_TRUE(log().contains("Collision ho gelu"));
  EXPECT_TRUE(log().contains("Inside Wall collision for particles"));

  // It rides along when the wall moves, as the shaft scrolls.
  wall->transform.localPosition += Vec3(0, 4, 0);
  EXPECT_NEAR((s->transform.position() - Vec3(face, 4.5f, -1)).length(), 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallSplash,
                         ::testing::Values(WallCase{"unitWall", {1, 1, 1}}, WallCase{"scaledWall", {2, 1.5f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Splashes, ScreenHitStaysWhereItLanded) {
  // The particle flies towards -z, so it meets the collider's highest z first.
  const float glass = w.world.screenCollider->GetComponent<BoxCollider3D>()->worldMax().z;
  fire({1, 2, -1}, {0, 0, -1}, 1);
  auto made = copies("ScreenSplash");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->parent(), nullptr);
  EXPECT_NEAR((made[0]->transform.position() - Vec3(1, 2, glass)).length(), 0, 1e-3);
  EXPECT_EQ(made[0]->GetComponent<ParticleSystem>()->startColor, kTheme);
  EXPECT_EQ(count("Splash"), 0);
  EXPECT_FALSE(log().contains("Inside Wall collision for particles"));
}

class BehindThePlane : public Splashes, public ::testing::WithParamInterface<float> {};

TEST_P(BehindThePlane, HitsAtZeroOrBeyondLeaveNothing) {
  // A copy of the generator's state: if the hits draw nothing, both generators give the same next
  // value.
  Random before = scene.random();
  log().clearCaptured();
  fire({0, 0, GetParam()}, {1, 0, 0}, 5);
  EXPECT_TRUE(log().contains("Collision ho gelu"));
  EXPECT_EQ(count("Splash"), 0);
  EXPECT_EQ(count("ScreenSplash"), 0);
  EXPECT_EQ(before.value(), scene.random().value()) << "no template draw for a skipped hit";
}

// The wall reaches from z = -3 to 1, so both depths still hit it. Zero itself is the boundary and
// counts as behind.
INSTANTIATE_TEST_SUITE_P(Depths, BehindThePlane, ::testing::Values(0.0f, 0.8f));

TEST_F(Splashes, OtherTagsSpawnNothingYetDrawATemplatePerHit) {
  box("Hazard", "enemy", {-3, 0, -1}, {1, 4, 4});
  Random before = scene.random();
  fire({0, 0, -1}, {-1, 0, 0}, 7);
  EXPECT_TRUE(log().contains("Collision ho gelu"));
  EXPECT_EQ(count("Splash"), 0);
  EXPECT_EQ(count("ScreenSplash"), 0);
  // Replays one draw per hit on the copy. The generators agree afterwards only if the template is
  // drawn before the tag is looked at, even though nothing spawns.
  for (int k = 0; k < 7; ++k) before.range(0, 4);
  EXPECT_EQ(before.value(), scene.random().value()) << "one draw per hit on the camera's side";
}

class TemplateChoice : public Splashes, public ::testing::WithParamInterface<bool> {};

TEST_P(TemplateChoice, EachOfTheFourTemplatesIsUsedAboutAQuarterOfTheTime) {
  const bool screen = GetParam();
  const int hits = 400;
  if (screen) fire({0, 0, -1}, {0, 0, -1}, hits);
  else fire({0, 0, -1}, {1, 0, 0}, hits);
  const std::string stem = screen ? "ScreenSplash" : "Splash";
  int total = 0;
  for (int k = 1; k <= 4; ++k) {
    int n = count(stem + std::to_string(k) + "(Clone)");
    // With 400 hits, each count has a mean of 100 and a standard deviation of about 8.7, so 35
    // allows some four deviations.
    EXPECT_NEAR(n, hits / 4, 35) << stem << k;
    total += n;
  }
  // Every particle must leave exactly one splash, and none may have expired by now.
  EXPECT_EQ(total, hits);
}

INSTANTIATE_TEST_SUITE_P(Targets, TemplateChoice, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "screen" : "wall"); });

TEST_F(Splashes, EachSplashKeepsTheColourOfItsMoment) {
  fire({0, 0, -1}, {1, 0, 0}, 1);
  GlobalVariables::level = 12;  // a new world's theme
  w.bu().update_background();
  // If the new level kept the old colour, the comparisons below would prove nothing.
  ASSERT_NE(w.bu().cubeColor, kTheme);
  fire({0, -1, -1}, {1, 0, 0}, 1);
  auto made = copies("Splash");
  ASSERT_EQ(made.size(), 2u);
  // Relies on copies returning the older splash first, and on that splash outliving the second
  // shot.
  EXPECT_EQ(made[0]->GetComponent<ParticleSystem>()->startColor, kTheme);
  EXPECT_EQ(made[1]->GetComponent<ParticleSystem>()->startColor, w.bu().cubeColor);
}

TEST_F(Splashes, SplashesClearThemselvesAway) {
  fire({0, 0, -1}, {1, 0, 0}, 3);
  fire({0, 0, -1}, {0, 0, -1}, 3);
  // The wall splashes have already been through the second shot's eight frames, so their lifetime
  // must outlast those.
  EXPECT_EQ(count("Splash") + count("ScreenSplash"), 6);
  w.rig->frames(100);  // past every splash's lifetime
  EXPECT_EQ(count("Splash") + count("ScreenSplash"), 0);
}

TEST_F(Splashes, TheTargetsBurstSplashesGlassAndWallsInTheThemeColour) {
  GameObject* tmpl = buildJellyExplodeTemplate(scene, w.world);
  for (int c = 0; c < 2; ++c) {
    Material* m = tmpl->child(c)->GetComponent<MeshRenderer>()->material();
    EXPECT_TRUE(m->HasColor("_Color")) << "child " << c;
    EXPECT_TRUE(m->HasColor("_EmissionColor")) << "child " << c;
  }
  scene.Instantiate(tmpl, {0, -2, 0}, Quat::identity());
  // A second and a half: long enough for the burst to reach glass and walls, yet short enough that
  // some splashes remain. The fixture's own gun stays idle, so all of them come from the burst.
  w.rig->frames(45);
  auto onGlass = copies("ScreenSplash");
  auto onWalls = copies("Splash");
  EXPECT_GE(onGlass.size(), 1u);
  EXPECT_GE(onWalls.size(), 1u);
  for (auto* list : {&onGlass, &onWalls})
    for (GameObject* s : *list) EXPECT_EQ(s->GetComponent<ParticleSystem>()->startColor, kTheme) << s->name;
  for (GameObject* s : onWalls) EXPECT_EQ(s->parent()->tag, "Wall");
}

TEST_F(Splashes, TheBallsBurstRemovesItself) {
  GameObject* tmpl = buildPlayerExplodeTemplate(scene, {1, 0.45f, 0.66f, 1}, {});
  GameObject* copy = scene.Instantiate(tmpl, {0, 3, 0}, Quat::identity());
  w.rig->frames(2);
  EXPECT_GT(copy->GetComponent<ParticleSystem>()->particleCount(), 0u);
  EXPECT_EQ(count("PlayerExplode"), 1);
  w.rig->frames(90);
  // Looked up by name, because the copy pointer may no longer be valid once the burst has removed
  // itself.
  EXPECT_EQ(count("PlayerExplode"), 0);
}

}  // namespace
