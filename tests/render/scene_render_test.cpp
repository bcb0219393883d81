// The world part of a frame, checked the way a player would look at it: what colour is where.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "../support/scratch_dir.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "render_test_support.h"

using namespace platform;
using render_test::coverage;
using render_test::distance;
using render_test::material;
using render_test::seeThroughMaterial;
using render_test::SceneRig;

namespace {

class SceneRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!render_test::sharedRenderer().ok())
      GTEST_SKIP() << "no GLES 3 context here: " << render_test::sharedRenderer().error();
  }
  SceneRig sc;
  Rgba fog() { return sc.scene().environment().fogColor; }
};

Rect around(Vec2 p, float half) { return {p.x - half, p.y - half, 2 * half, 2 * half}; }

TEST_F(SceneRender, EmptyWorldIsFogColouredAndFogOffShowsTheCameraBackground) {
  RgbaImage img = sc.draw();
  EXPECT_EQ(img.width, render_test::kWidth);
  EXPECT_EQ(img.height, render_test::kHeight);
  EXPECT_GT(coverage(img, fog(), 0.01f), 0.99f);

  sc.scene().environment().fog = false;
  sc.camera->GetComponent<Camera>()->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  img = sc.draw();
  EXPECT_GT(coverage(img, {0.1f, 0.2f, 0.3f, 1}, 0.01f), 0.99f);
}

TEST_F(SceneRender, EmissionColourShowsItsHueWhereTheObjectIs) {
  struct Case {
    Rgba emission;
    int channel;  // the one that must dominate
  };
  const Case cases[] = {{{1, 0, 0, 1}, 0}, {{0, 0.9f, 0, 1}, 1}, {{0, 0, 1, 1}, 2}, {{2.5f, 0.2f, 0.1f, 1}, 0}};
  const Vec3 at{1.2f, -1.5f, 0};
  auto* cube = sc.mesh("glow", Mesh::cube(), material(ShaderKind::Lit, {0, 0, 0, 1}), at, {1.5f, 1.5f, 1.5f});
  for (const Case& c : cases) {
    cube->GetComponent<MeshRenderer>()->material()->SetColor("_EmissionColor", c.emission);
    const RgbaImage img = sc.draw();
    const Rgba px = img.meanOver(around(sc.screenOf(at), 5));
    const float ch[3] = {px.r, px.g, px.b};
    for (int k = 0; k < 3; ++k) {
      if (k != c.channel) {
        EXPECT_GT(ch[c.channel], ch[k] + 0.4f) << "channel " << c.channel;
      }
    }
    // Away from the object the sky is untouched.
    EXPECT_LT(distance(img.atScreen(20, 460), fog()), 0.02f);
  }
}

TEST_F(SceneRender, ObjectAtAlphaZeroIsNotDrawnAndFadesInBetween) {
  const Vec3 at{0, 0, 0};
  auto* ball = sc.mesh("ball", Mesh::sphere(), material(ShaderKind::Lit, {0.9f, 0.1f, 0.1f, 1}), at, {3, 3, 3});
  Material* m = ball->GetComponent<MeshRenderer>()->material();
  const Rect centre = around(sc.screenOf(at), 6);
  float previous = -1;
  for (float alpha : {0.0f, 0.35f, 0.7f, 1.0f}) {
    m->setColor({0.9f, 0.1f, 0.1f, alpha});
    const float d = distance(sc.draw().meanOver(centre), fog());
    if (alpha == 0) EXPECT_LT(d, 0.01f);
    else EXPECT_GT(d, previous + 0.05f) << "alpha " << alpha;
    previous = d;
  }
  // A jelly material at alpha 0 vanishes as well, glow and all.
  ball->GetComponent<MeshRenderer>()->setSharedMaterial(
      seeThroughMaterial({0.2f, 0.9f, 0.2f, 0}, {3, 3, 3, 1}));
  EXPECT_GT(coverage(sc.draw(), fog(), 0.01f), 0.99f);
}

TEST_F(SceneRender, SeeThroughObjectsBlendFarToNear) {
  // A blue pane in front of a red one, listed first so scene order alone would get it wrong.
  auto* nearPane = sc.mesh("near", Mesh::quad(), material(ShaderKind::Unlit, {0, 0, 1, 0.6f}), {0, 0, -2}, {3, 3, 1});
  auto* farPane = sc.mesh("far", Mesh::quad(), material(ShaderKind::Unlit, {1, 0, 0, 0.6f}), {0, 0, 2}, {5, 5, 1});
  (void)nearPane;
  (void)farPane;
  const Rgba px = sc.draw().meanOver(around(sc.screenOf({0, 0, 0}), 4));
  // Far red over the sky first, then near blue over both. Near first would hide the far pane.
  const Rgba sky = fog();
  const float r = 0.4f * (0.6f + 0.4f * sky.r), b = 0.6f + 0.4f * 0.4f * sky.b;
  EXPECT_NEAR(px.r, r, 0.03f);
  EXPECT_NEAR(px.b, b, 0.03f);
}

TEST_F(SceneRender, WhatIsInsideASeeThroughBodyShowsThroughItsNearSide) {
  // A blue ball inside a green gel, listed after it: the gel's near side must still cover it.
  auto* gel = sc.mesh("gel", Mesh::sphere(16, 24), seeThroughMaterial({0.1f, 0.9f, 0.1f, 1}), {}, {4, 4, 4});
  auto* ball = sc.mesh("ball", Mesh::sphere(), material(ShaderKind::Unlit, {0, 0, 1, 0.95f}), {}, {1, 1, 1});
  const Rect centre = around(sc.screenOf({0, 0, 0}), 3);
  const Rgba both = sc.draw().meanOver(centre);
  gel->SetActive(false);
  const Rgba ballAlone = sc.draw().meanOver(centre);
  gel->SetActive(true);
  ball->SetActive(false);
  const Rgba gelAlone = sc.draw().meanOver(centre);
  EXPECT_GT(both.g, ballAlone.g + 0.2f) << "the ball is drawn over the gel's near side";
  EXPECT_GT(both.b, gelAlone.b + 0.1f) << "the ball does not show through the gel";
}

// A see-through body's two sides leave out the triangles that cannot show on them, which way
// round that is follows the mesh's winding and the body's mirroring: whichever it is, the body
// looks as it does when nothing is left out (a mesh that does not wind one way throughout).
TEST_F(SceneRender, SeeThroughBodyLooksTheSameWhicheverWayItsMeshWinds) {
  auto windings = [](bool flipped, bool mixed) {
    auto mesh = Mesh::sphere(16, 24);
    const size_t odd = mesh->indices.size() / 6 * 3;  // a triangle on the equator, not a pole's
    for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3)
      if (flipped || (mixed && t == odd)) std::swap(mesh->indices[t + 1], mesh->indices[t + 2]);
    return mesh;
  };
  auto* gel = sc.mesh("gel", windings(false, true), seeThroughMaterial({0.9f, 0.3f, 0.2f, 1}, {0.4f, 0.1f, 0, 1}),
                      {}, {4, 4, 4});
  auto* renderer = gel->GetComponent<MeshRenderer>();
  const Vec2 c = sc.screenOf({0, 0, 0});
  const float r = sc.screenOf({2, 0, 0}).x - c.x;  // the silhouette's radius in pixels
  const Rect spots[] = {around(c, 3), around({c.x + r * 0.85f, c.y}, 2), around({c.x, c.y - r * 0.85f}, 2),
                        around({c.x - r * 0.6f, c.y + r * 0.6f}, 2)};
  auto look = [&] {
    const RgbaImage img = sc.draw();
    std::vector<Rgba> at;
    for (const Rect& s : spots) at.push_back(img.meanOver(s));
    return at;
  };
  const std::vector<Rgba> uncut = look();
  ASSERT_GT(distance(uncut[0], fog()), 0.1f) << "the gel is not drawn at all";
  struct Case {
    const char* name;
    bool flipped;
    Vec3 scale;
  };
  for (const Case k : {Case{"as built", false, {4, 4, 4}}, Case{"wound the other way", true, {4, 4, 4}},
                       Case{"mirrored", false, {-4, 4, 4}}, Case{"wound the other way and mirrored", true, {4, 4, -4}}}) {
    renderer->mesh = windings(k.flipped, false);
    gel->transform.localScale = k.scale;
    const std::vector<Rgba> seen = look();
    for (size_t i = 0; i < seen.size(); ++i)
      EXPECT_LT(distance(seen[i], uncut[i]), 0.03f) << k.name << ", spot " << i;
  }
}

// A lit bar's look: an outline along its edges, bands across it and a tint towards the picture's
// corners each show only where the look asks for them.
TEST_F(SceneRender, SurfaceMarksShowOnlyWhereTheLookAsks) {
  auto* bar = sc.mesh("bar", Mesh::cube(), material(ShaderKind::Lit, {0.6f, 0.6f, 0.6f, 1}), {}, {6, 3, 1});
  Material* m = bar->GetComponent<MeshRenderer>()->material();
  auto lum = [](Rgba c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
  auto at = [&](const RgbaImage& img, Vec3 p) {
    const Vec2 s = sc.screenOf(p);
    return img.atScreen(int(s.x), int(s.y));
  };
  // Luminance spread along a row across the middle of the face.
  auto spread = [&](const RgbaImage& img) {
    float lo = 1, hi = 0;
    for (float x = -2; x <= 2; x += 0.05f) {
      const float l = lum(at(img, {x, 0, -0.5f}));
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
    return hi - lo;
  };
  const Vec3 edge{-2.97f, 0, -0.5f}, inside{-2.5f, 0.5f, -0.5f};

  const RgbaImage plain = sc.draw();
  EXPECT_LT(distance(at(plain, edge), at(plain, inside)), 0.08f);
  EXPECT_LT(spread(plain), 0.1f);

  m->look.outline = 1;
  m->look.outlineColor = {0, 0, 0, 1};
  m->look.outlineWidth = 0.1f;
  const RgbaImage outlined = sc.draw();
  EXPECT_LT(lum(at(outlined, edge)), 0.08f) << "no line along the edge";
  EXPECT_LT(distance(at(outlined, inside), at(plain, inside)), 0.03f) << "the line spreads over the face";

  m->look.outline = 0;
  m->look.stripes = 0.6f;
  m->look.stripeWidth = 0.5f;
  EXPECT_GT(spread(sc.draw()), 0.2f) << "no bands across the face";

  m->look.stripes = 0;
  m->look.vignette = 1;
  m->look.vignetteColor = {1, 0, 0, 1};
  const RgbaImage tinted = sc.draw();
  const Rgba middle = at(tinted, {0, 0, -0.5f}), corner = at(tinted, {-2.9f, 1.4f, -0.5f});
  EXPECT_LT(distance(middle, at(plain, {0, 0, -0.5f})), 0.05f) << "the tint reaches the middle of the picture";
  EXPECT_GT(corner.r - corner.g, middle.r - middle.g + 0.1f) << "no tint towards the corners";
}

// A large plain wall lit at its mesh's corners looks as it does lit at every pixel: its light,
// highlights, fog, haze, shade and edge tint all come out the same, to within a few levels.
// A look with marks keeps them when it asks for corner light: they change within a triangle.
TEST_F(SceneRender, SurfaceLitAtItsCornersLooksAsLitAtEveryPixel) {
  auto& env = sc.scene().environment();
  env.fogStart = 8;
  env.fogEnd = 40;
  auto* wall = sc.mesh("wall", Mesh::cube(24), material(ShaderKind::Lit, {0.7f, 0.6f, 0.5f, 1}), {0, 0, 6},
                       {30, 40, 1});
  Material* m = wall->GetComponent<MeshRenderer>()->material();
  m->glossiness = 0.4f;
  m->look.haze = 0.1f;
  m->look.shade = {0.9f, 0.95f, 1, 1};
  m->look.vignette = 0.5f;
  m->look.vignetteColor = {0.6f, 0, 0.1f, 1};
  const RgbaImage perPixel = sc.draw();
  m->look.lightAtCorners = true;
  const RgbaImage atCorners = sc.draw();
  float worst = 0, sum = 0;
  int n = 0;
  for (int y = 2; y < render_test::kHeight; y += 6)
    for (int x = 2; x < render_test::kWidth; x += 6) {
      const float d = distance(perPixel.atScreen(x, y), atCorners.atScreen(x, y));
      worst = std::max(worst, d);
      sum += d;
      ++n;
    }
  EXPECT_LT(worst, 0.05f);
  EXPECT_LT(sum / float(n), 0.01f) << "worst " << worst;
  // The wall is not flat, or the comparison would say nothing: its corners take the tint.
  const Rgba middle = atCorners.atScreen(render_test::kWidth / 2, render_test::kHeight / 2);
  const Rgba corner = atCorners.atScreen(3, 3);
  EXPECT_GT(middle.g - corner.g, 0.1f);

  wall->SetActive(false);
  auto* bar = sc.mesh("bar", Mesh::cube(), material(ShaderKind::Lit, {0.6f, 0.6f, 0.6f, 1}), {}, {6, 3, 1});
  Material* b = bar->GetComponent<MeshRenderer>()->material();
  b->look.lightAtCorners = true;
  b->look.outline = 1;
  b->look.outlineColor = {0, 0, 0, 1};
  const Vec2 edge = sc.screenOf({-2.97f, 0, -0.5f});
  const Rgba line = sc.draw().atScreen(int(edge.x), int(edge.y));
  EXPECT_LT(0.3f * line.r + 0.59f * line.g + 0.11f * line.b, 0.08f) << "the outline is lost";
}

TEST_F(SceneRender, NearerOpaqueObjectHidesFartherOneWhateverTheOrder) {
  sc.mesh("front", Mesh::cube(), material(ShaderKind::Unlit, {0, 1, 0, 1}), {0, 0, -1}, {2, 2, 2});
  sc.mesh("back", Mesh::cube(), material(ShaderKind::Unlit, {1, 0, 1, 1}), {0, 0, 3}, {4, 4, 4});
  const Rgba px = sc.draw().meanOver(around(sc.screenOf({0, 0, -1}), 4));
  EXPECT_LT(distance(px, {0, 1, 0, 1}), 0.05f);
}

TEST_F(SceneRender, FarObjectsSinkIntoTheFog) {
  auto& env = sc.scene().environment();
  env.fogStart = 12;
  env.fogEnd = 40;
  auto mat = material(ShaderKind::Unlit, {0.1f, 0.1f, 0.1f, 1});
  sc.mesh("near", Mesh::cube(), mat, {-1.5f, 0, 0}, {1, 1, 1});
  sc.mesh("far", Mesh::cube(), mat, {6, 0, 60}, {6, 6, 6});
  const RgbaImage img = sc.draw();
  EXPECT_LT(distance(img.meanOver(around(sc.screenOf({-1.5f, 0, 0}), 3)), {0.1f, 0.1f, 0.1f, 1}), 0.03f);
  EXPECT_LT(distance(img.meanOver(around(sc.screenOf({6, 0, 57}), 3)), fog()), 0.03f);
}

// Whatever lies wholly outside the view is left out of the frame; whatever reaches into it is
// drawn, however far away its own position is (a wall's size lives in its mesh, not its scale).
TEST_F(SceneRender, OnlyWhatReachesIntoTheViewIsDrawn) {
  auto& r = render_test::sharedRenderer().renderer();
  float edge = 0;  // the world x at the picture's right edge, in the play plane
  while (sc.screenOf({edge, 0, 0}).x < float(render_test::kWidth)) edge += 0.05f;

  // A long bar from left of the picture's middle to far off its right side: its mesh's own centre
  // and its object's position both lie outside the view.
  auto bar = Mesh::cube();
  for (Vec3& p : bar->positions) p = {(p.x - 0.5f) * 48, p.y, p.z};
  sc.mesh("bar", bar, material(ShaderKind::Unlit, {0.1f, 0.2f, 0.9f, 1}), {45, -3, 0});  // x -3 to 45
  auto sprite = [&](const char* name, Vec3 at) {
    auto* go = sc.scene().CreateObject(name);
    go->transform.localPosition = at;
    auto* s = go->AddComponent<SpriteRenderer>();
    s->size = {2, 2};
    s->color = {1, 0.8f, 0, 1};
    return go;
  };
  // Just past the right edge, its left half in view.
  sprite("peeking", {edge + 0.5f, 2, 0});
  const RgbaImage seen = sc.draw();
  const int drawn = r.lastDrawCalls();
  EXPECT_LT(distance(seen.meanOver(around(sc.screenOf({2, -3, 0}), 2)), {0.1f, 0.2f, 0.9f, 1}), 0.03f)
      << "the bar reaching into the view is missing";
  EXPECT_LT(distance(seen.meanOver({float(render_test::kWidth) - 5, sc.screenOf({edge, 2, 0}).y - 2, 3, 4}),
                     {1, 0.8f, 0, 1}),
            0.05f)
      << "the sprite reaching in from the edge is missing";

  // Wholly outside: beside the view, above it, behind the camera, beyond its far end.
  sprite("beside", {edge + 3, 2, 0});
  sprite("above", {0, 40, 0});
  sc.mesh("behind", Mesh::sphere(), material(ShaderKind::Unlit, {1, 0, 0, 1}), {0, 0, -14}, {2, 2, 2});
  sc.mesh("beyond", Mesh::cube(), material(ShaderKind::Lit, {1, 0, 0, 1}), {0, 0, 5000}, {3, 3, 3});
  const RgbaImage same = sc.draw();
  EXPECT_EQ(r.lastDrawCalls(), drawn);
  EXPECT_LT(distance(same.meanOver(around(sc.screenOf({2, -3, 0}), 2)), {0.1f, 0.2f, 0.9f, 1}), 0.03f);
}

TEST_F(SceneRender, ParticlesShowTheirColourWhereTheyFly) {
  auto* go = sc.scene().CreateObject("splash");
  go->transform.localPosition = {-1, 2, 0};
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->startColor = {1, 0.1f, 0.8f, 1};
  ps->startSpeed = {0, 0};
  ps->startSize = {0.5f, 0.5f};
  ps->startLifetime = {5, 5};
  ps->shapeRadius = 0.3f;
  ps->bursts.push_back({0, 30});
  sc.rig.frames(2);
  ASSERT_GT(ps->particleCount(), 0u);
  const RgbaImage img = sc.draw();
  const Rgba px = img.meanOver(around(sc.screenOf({-1, 2, 0}), 6));
  EXPECT_GT(px.r, px.g + 0.3f);
  EXPECT_GT(px.b, px.g + 0.3f);
  // Each particle is a solid disc at its centre.
  const Particle& p = ps->particles().front();
  EXPECT_GT(distance(img.meanOver(around(sc.screenOf(p.position), 1)), fog()), 0.3f);

  // Cleared, nothing is left.
  ps->Clear();
  EXPECT_GT(coverage(sc.draw(), fog(), 0.01f), 0.99f);
}

TEST_F(SceneRender, EmissiveParticlesAddLightOverWhatIsBehind) {
  sc.scene().environment().fogColor = {0.1f, 0.1f, 0.3f, 1};
  auto* go = sc.scene().CreateObject("sparks");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->startColor = {0.8f, 0.6f, 0, 1};
  ps->startSpeed = {0, 0};
  ps->startSize = {1, 1};
  ps->startLifetime = {5, 5};
  ps->shapeRadius = 0;
  ps->bursts.push_back({0, 1});
  ps->material = std::make_shared<Material>("sparks", ShaderKind::Particle);
  ps->material->SetColor("_EmissionColor", {1, 1, 1, 1});
  sc.rig.frames(1);
  const Rgba px = sc.draw().meanOver(around(sc.screenOf({0, 0, 0}), 2));
  // Sky plus spark, channel by channel: the blue of the sky stays under the yellow.
  EXPECT_NEAR(px.r, 0.9f, 0.08f);
  EXPECT_NEAR(px.b, 0.3f, 0.05f);
}

TEST_F(SceneRender, SpriteShowsItsTintAndTexture) {
  auto* go = sc.scene().CreateObject("star");
  go->transform.localPosition = {0, -2, 0};
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->size = {2, 2};
  sr->color = {1, 0.8f, 0, 1};
  RgbaImage img = sc.draw();
  EXPECT_LT(distance(img.meanOver(around(sc.screenOf({0, -2, 0}), 5)), {1, 0.8f, 0, 1}), 0.03f);

  // A two-colour texture, top half white and bottom half blue, tinted by white: upright on screen.
  auto tex = std::make_shared<Texture>("split", 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->set(x, y, y < 2 ? Rgba::white() : Rgba{0, 0, 1, 1});
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = tex;
  sr->sprite = sprite;
  sr->color = Rgba::white();
  img = sc.draw();
  EXPECT_LT(distance(img.meanOver(around(sc.screenOf({0, -1.5f, 0}), 3)), Rgba::white()), 0.05f);
  EXPECT_LT(distance(img.meanOver(around(sc.screenOf({0, -2.5f, 0}), 3)), {0, 0, 1, 1}), 0.05f);

  // A new version of the pixels is uploaded again.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->set(x, y, {0, 1, 0, 1});
  ++tex->version;
  EXPECT_LT(distance(sc.draw().meanOver(around(sc.screenOf({0, -1.5f, 0}), 3)), {0, 1, 0, 1}), 0.05f);

  sr->color.a = 0;
  EXPECT_GT(coverage(sc.draw(), fog(), 0.01f), 0.99f);
}

TEST_F(SceneRender, BlendShapeWeightsBendTheJellyEachFrame) {
  auto mesh = Mesh::cube(4);
  BlendShape sink{"sink", {}};
  for (const Vec3& p : mesh->positions) sink.deltas.push_back({0, -0.8f * (p.y + 0.5f), 0});  // squashes to the floor
  mesh->blendShapes.push_back(sink);
  auto* go = sc.scene().CreateObject("jelly");
  go->transform.localScale = {3, 3, 3};
  auto* skin = go->AddComponent<SkinnedMeshRenderer>(mesh, seeThroughMaterial({0.2f, 0.9f, 0.3f, 1}));
  // Just under the resting top (1.5): jelly at weight 0, sky once the top has sunk below it.
  const Rect nearTop = around(sc.screenOf({0, 1.35f, -1.5f}), 3);
  const Rect nearFloor = around(sc.screenOf({0, -1.2f, -1.5f}), 3);
  struct Case {
    float weight;
    bool topCovered;
  };
  for (const Case c : {Case{0, true}, Case{100, false}, Case{0, true}, Case{25, false}, Case{5, true}}) {
    skin->SetBlendShapeWeight(0, c.weight);
    const RgbaImage img = sc.draw();
    EXPECT_EQ(distance(img.meanOver(nearTop), fog()) > 0.1f, c.topCovered) << "weight " << c.weight;
    EXPECT_GT(distance(img.meanOver(nearFloor), fog()), 0.1f) << "weight " << c.weight;
  }
}

TEST_F(SceneRender, CapturedPngHasTheFrameSizeAndItsPixels) {
  sc.mesh("block", Mesh::cube(), material(ShaderKind::Unlit, {1, 0, 0, 1}), {0, 3, 0}, {2, 2, 2});
  const RgbaImage img = sc.draw();
  ScratchDir scratch("capture");
  const std::string path = scratch / "capture.png";
  ASSERT_TRUE(render_test::sharedRenderer().savePng(path));
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, render_test::kWidth);
  EXPECT_EQ(h, render_test::kHeight);
  // Same picture, top row first: the red block is in the upper half of the file.
  const Vec2 at = sc.screenOf({0, 3, 0});
  const unsigned char* px = data + (size_t(h - 1 - int(at.y)) * w + int(at.x)) * 4;
  EXPECT_GT(px[0], 240);
  EXPECT_LT(px[1], 15);
  EXPECT_EQ(px[3], 255);
  EXPECT_EQ(0, std::memcmp(data, img.rgba.data(), img.rgba.size()));
  stbi_image_free(data);
  std::remove(path.c_str());

  EXPECT_FALSE(render_test::sharedRenderer().savePng("/nonexistent-dir/x.png"));
}

TEST_F(SceneRender, WithoutACameraOnlyTheSkyIsDrawn) {
  sc.mesh("block", Mesh::cube(), material(ShaderKind::Unlit, {1, 0, 0, 1}), {0, 0, 0}, {4, 4, 4});
  sc.camera->SetActive(false);
  EXPECT_GT(coverage(sc.draw(), fog(), 0.01f), 0.99f);
}

}  // namespace
