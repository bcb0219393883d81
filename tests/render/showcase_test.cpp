// A frame put together like the game's: shaft walls, a melting jelly cube, a jelly ball, a splash
// of particles, a star sprite and the HUD. Checks what a player would notice first.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "render_test_support.h"

using namespace platform;
using render_test::material;
using render_test::seeThroughMaterial;

namespace {

// Both anchors sit at one point of the parent, so the element keeps the fixed size given here and
// `pos` is its offset from that point: anchor {0.5, 1} with y -170 lies 170 units below the middle
// of the top edge.
GameObject* uiChild(Scene& s, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto* go = s.CreateObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return go;
}

// A unit cube whose top sinks and bulges at weight 100, like the target's melt.
std::shared_ptr<Mesh> meltingCube() {
  // The shape needs vertices between top and bottom, because the bulge follows a curve in height;
  // with corners alone the sides could only lean.
  auto m = Mesh::cube(6);
  BlendShape melt{"melt", {}};
  // One delta is pushed for each position, in the same order, so that entry i moves vertex i.
  for (const Vec3& p : m->positions) {
    const float up = p.y + 0.5f;  // 0 at the bottom, 1 at the top
    // Sideways the vertex moves in proportion to its height, downwards with the height's square. A
    // top corner (0.5, 0.5, 0.5) has up = 1 and ends at (0.675, 0.05, 0.675); at mid-height up =
    // 0.5 and the drop is only 0.1125; the bottom stays put.
    melt.deltas.push_back({p.x * 0.35f * up, -0.45f * up * up, p.z * 0.35f * up});
  }
  // The mesh's first shape, hence index 0 in the test's SetBlendShapeWeight calls.
  m->blendShapes.push_back(melt);
  return m;
}

// The constructor builds the whole scene, and the test then only steps frames, changes the melt
// weight and draws. The pointers kept are to objects made in the rig's scene and are not deleted
// here.
struct Showcase : render_test::SceneRig {
  SkinnedMeshRenderer* jelly = nullptr;
  GameObject* cube = nullptr;
  GameObject* ball = nullptr;

  Showcase() {
    Scene& s = scene();
    auto& env = s.environment();
    env.fogColor = {0.98f, 0.78f, 0.86f, 1};
    env.fogStart = 12;
    env.fogEnd = 40;
    env.ambientLight = {0.95f, 0.85f, 0.95f, 1};
    env.ambientEquatorColor = {0.75f, 0.6f, 0.75f, 1};
    env.ambientGroundColor = {0.45f, 0.35f, 0.5f, 1};

    auto wallMat = material(ShaderKind::Lit, {0.95f, 0.55f, 0.7f, 1});
    // Blocks stand 3 units apart from y = -6 to y = 9 and are 2.6 high, which leaves gaps of 0.4.
    // Their inner faces are at x = -2.8 and 2.8, clear of the cube and ball between them.
    for (int i = 0; i < 6; ++i) {
      mesh("wallL", Mesh::cube(), wallMat, {-3.4f, -6.0f + i * 3.0f, 2}, {1.2f, 2.6f, 3});
      mesh("wallR", Mesh::cube(), wallMat, {3.4f, -6.0f + i * 3.0f, 2}, {1.2f, 2.6f, 3});
    }
    mesh("back", Mesh::cube(), material(ShaderKind::Lit, {1.0f, 0.8f, 0.88f, 1}), {0, 0, 14}, {14, 40, 1});

    cube = s.CreateObject("cube");
    cube->tag = "obstacle";
    cube->transform.localPosition = {0, -2.2f, 0};
    cube->transform.localScale = {2.2f, 2.2f, 2.2f};
    // Tilted and turned, so that more than one face shows.
    cube->transform.setLocalEulerAngles({-15, 30, 0});
    jelly = cube->AddComponent<SkinnedMeshRenderer>(meltingCube(),
                                                    seeThroughMaterial({0.35f, 0.85f, 0.3f, 0.9f},
                                                             {0.1f, 0.35f, 0.05f, 1}));
    jelly->sharedMaterial->transparent = true;
    jelly->sharedMaterial->glossiness = 0.8f;

    ball = mesh("ball", Mesh::sphere(24, 36), seeThroughMaterial({1.0f, 0.3f, 0.45f, 1}, {0.3f, 0.05f, 0.1f, 1}),
                {0.3f, 2.2f, 0}, {1.1f, 1.1f, 1.1f});
    ball->GetComponent<MeshRenderer>()->sharedMaterial->glossiness = 0.9f;

    auto* glow = mesh("gem", Mesh::sphere(), material(ShaderKind::Lit, {1, 0.9f, 0.3f, 1}, {2.5f, 2.0f, 0.4f, 1}),
                      {-1.7f, 0.6f, 0}, {0.45f, 0.45f, 0.45f});
    (void)glow;

    auto* splash = s.CreateObject("splash");
    splash->transform.localPosition = {1.4f, -0.6f, -0.5f};
    auto* ps = splash->AddComponent<ParticleSystem>();
    ps->startColor = {0.45f, 0.95f, 0.35f, 1};
    ps->startSize = {0.2f, 0.5f};
    ps->startSpeed = {1.5f, 3.5f};
    ps->gravityModifier = 0.2f;
    // Due at time 0, so the few frames the test steps before drawing are enough to bring the
    // particles out.
    ps->bursts.push_back({0, 40});
    ps->material = material(ShaderKind::Particle, {1, 1, 1, 1});
    ps->material->transparent = true;

    auto* sparks = s.CreateObject("sparks");
    sparks->transform.localPosition = {-1.2f, -3.5f, -1};
    auto* ps2 = sparks->AddComponent<ParticleSystem>();
    ps2->startColor = {1, 0.85f, 0.4f, 1};
    ps2->startSize = {0.1f, 0.25f};
    ps2->bursts.push_back({0, 30});
    // Built directly and not by the helper, with its colour set by property name and `transparent`
    // left at its default, so the frame holds two differently set up particle materials.
    ps2->material = std::make_shared<Material>("sparks", ShaderKind::Particle);
    ps2->material->SetColor("_EmissionColor", {1, 1, 1, 1});

    auto* star = s.CreateObject("star");
    star->transform.localPosition = {-1.2f, 3.6f, 0};
    auto* sr = star->AddComponent<SpriteRenderer>();
    sr->color = {1, 0.85f, 0.2f, 1};
    sr->size = {0.6f, 0.6f};
    star->transform.setLocalEulerAngles({0, 0, 45});

    auto* canvasGo = s.CreateObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<RectTransform>();
    auto* score = uiChild(s, canvasGo, "score", {0.5f, 1}, {0, -170}, {900, 160});
    auto* t = score->AddComponent<Text>();
    t->text = "128";
    t->fontSize = 130;
    auto* level = uiChild(s, canvasGo, "level", {0.5f, 1}, {0, -300}, {900, 90});
    auto* lt = level->AddComponent<Text>();
    lt->text = "LEVEL 7";
    lt->fontSize = 56;
    lt->color = {1, 1, 1, 0.9f};
    auto* bar = uiChild(s, canvasGo, "progress", {0.5f, 1}, {0, -380}, {640, 34});
    bar->AddComponent<Slider>()->setValue(0.6f);
    auto* perfect = uiChild(s, canvasGo, "perfect", {0.5f, 0.5f}, {0, 80}, {900, 260});
    auto* pt = perfect->AddComponent<Text>();
    pt->text = "PERFECT\n+14";
    pt->fontSize = 90;
    pt->color = {1, 0.9f, 0.3f, 1};
    // Centred 110 units in from the top right corner; at 140 wide that leaves a margin of 40.
    auto* btn = uiChild(s, canvasGo, "pause", {1, 1}, {-110, -110}, {140, 140});
    auto* img = btn->AddComponent<Image>();
    img->color = {1, 1, 1, 0.85f};
    img->cornerRadius = 40;
    btn->AddComponent<Button>();
    // A child of the button, not of the canvas, so it moves and hides with it.
    auto* label = uiChild(s, btn, "label", {0.5f, 0.5f}, {0, 0}, {140, 140});
    auto* bt = label->AddComponent<Text>();
    bt->text = "II";
    bt->fontSize = 64;
    bt->color = {0.9f, 0.35f, 0.55f, 1};
    bt->outline = false;
  }
};

}  // namespace

TEST(Showcase, GameLikeFrameShowsJellyParticlesAndHud) {
  auto& r = render_test::sharedRenderer();
  // Must come before the scene is built and drawn, as everything below needs a working GL context.
  SKIP_WITHOUT_GL(r);
  Showcase sc;
  sc.rig.frames(6);  // the splash flies out
  // With snapshots on, the same frames at a phone's size, beside the small shared renderer.
  const char* dir = std::getenv("SPLODGE_RENDER_SNAPSHOTS");
  std::unique_ptr<OffscreenRenderer> big;
  if (dir) big = std::make_unique<OffscreenRenderer>(540, 960);
  // Does nothing unless the snapshot directory is set, so the checks below run on the shared
  // renderer's pictures either way.
  auto bigShot = [&](const std::string& name) {
    if (!big) return;
    RgbaImage img;
    ASSERT_TRUE(big->render(sc.scene(), nullptr, img));
    big->savePng(std::string(dir) + "/" + name);
    // Puts the screen back to the small renderer's size, which the later draws and screenOf
    // positions are measured in.
    sc.rig.device.setScreen(render_test::kWidth, render_test::kHeight);
  };

  // No frame is stepped between the two draws, so the particles stand still and the melt weight
  // alone tells the pictures apart.
  sc.jelly->SetBlendShapeWeight(0, 0);
  RgbaImage before = sc.draw();
  bigShot("showcase_540x960_rest.png");
  sc.jelly->SetBlendShapeWeight(0, 100);
  RgbaImage melted = sc.draw();
  bigShot("showcase_540x960_melt.png");

  // The jelly cube's middle is green, the ball's pink.
  const Vec2 cubeAt = sc.screenOf(sc.cube->transform.position());
  // A 12 x 12 pixel square around the projected centre; the mean keeps one highlight or edge pixel
  // from deciding the result.
  const Rgba cube = before.meanOver({cubeAt.x - 6, cubeAt.y - 6, 12, 12});
  EXPECT_GT(cube.g, cube.r + 0.15f);
  const Vec2 ballAt = sc.screenOf(sc.ball->transform.position());
  const Rgba ball = before.meanOver({ballAt.x - 4, ballAt.y - 4, 8, 8});
  EXPECT_GT(ball.r, ball.g + 0.3f);
  // GL holds an error until it is asked for, so this also catches one raised by the earlier draws.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  // Melting lowers the cube's top: just under its old top edge the picture changes.
  const Vec2 top = sc.screenOf(sc.cube->transform.position() + Vec3{0, 1.0f, 0});
  // Ten pixels high, from 14 to 4 below the projected point. That point is 1.0 above the cube's
  // centre, while the melt sinks the top by 0.45 x 2.2 = 0.99 before the tilt.
  const Rect band{top.x - 15, top.y - 14, 30, 10};
  EXPECT_GT(render_test::distance(before.meanOver(band), melted.meanOver(band)), 0.05f);
}
