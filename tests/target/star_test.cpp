// The star pickup as the game builds it: what each activation resets, the even draw of its four
// patterns, and each pattern's motion, wrap and blink timing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "content/target/star_content.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/testing/headless_rig.h"
#include "target/StarScript.h"

using namespace platform;

namespace {

// Builds the star on a headless rig, shows it by switching it off and on, then steps frames and
// reads back where it is and how it looks. A showing makes the script draw rand from 0 to 3: 0
// glides between the screen edges, 1 drifts and wraps, 2 blinks, 3 stands still. The draw cannot
// be chosen, so showWithPattern repeats the showing until the wanted number turns up. Tests of a
// moving pattern set script->move before that. The cached pointers belong to the current rig, and
// a second build() replaces them all.
class Star : public ::testing::Test {
 protected:
  std::unique_ptr<HeadlessRig> rig;
  GameObject* star = nullptr;
  StarScript* script = nullptr;
  Collider2D* box = nullptr;
  SpriteRenderer* sprite = nullptr;

  void SetUp() override {
    log().capture(true);
    log().clearCaptured();
    build(1080, 1920);
  }
  void TearDown() override { log().capture(false); }

  void build(int w, int h) {
    rig = std::make_unique<HeadlessRig>(11, w, h);
    rig->scene.Load([this](Scene& s) {
      GameObject* cam = s.CreateObject("Main Camera");
      cam->tag = "MainCamera";
      // The star sits at z = 0, so this distance is the 20 in the expected screen edges below.
      cam->transform.localPosition = {0, 0, -20};
      cam->AddComponent<Camera>();
      star = buildStar(s, {});
      script = star->GetComponent<StarScript>();
      box = star->GetComponent<Collider2D>();
      sprite = star->GetComponent<SpriteRenderer>();
    });
  }

  // Shows the star again and again until it draws `pattern`; every showing is a fresh draw.
  void showWithPattern(int pattern) {
    // With an even draw, 200 misses in a row have a chance of 0.75^200, about 1e-25. FAIL() leaves
    // only this helper; the calling test runs on.
    for (int tries = 0; tries < 200; ++tries) {
      star->SetActive(false);
      star->SetActive(true);
      if (script->rand == pattern) return;
    }
    FAIL() << "pattern " << pattern << " never drawn";
  }

  float x() const { return star->transform.position().x; }
};

TEST_F(Star, EachShowingPutsItBackAboveTheTarget) {
  // Spoils each thing the showing must restore, so that no check below can pass on a value left
  // from the build.
  star->transform.setPosition({3, -4, 0});
  star->transform.localScale = {1, 1, 1};
  star->GetComponent<Animation>()->setEnabled(true);
  box->setEnabled(false);
  log().clearCaptured();

  star->SetActive(false);
  EXPECT_TRUE(log().contains("inside disable"));
  star->SetActive(true);

  EXPECT_FALSE(star->GetComponent<Animation>()->enabled());
  EXPECT_TRUE(box->enabled());
  EXPECT_EQ(star->transform.localScale, Vec3(2.5f, 2.5f, 2.5f));
  EXPECT_EQ(star->transform.position().y, 2);
  EXPECT_TRUE(log().contains(std::to_string(script->rand)));
  // The top-right corner of a 9:16 screen, 20 units in front of the camera.
  EXPECT_NEAR(script->pos.x, 20 * std::tan(30 * kDeg2Rad) * 1080 / 1920, 1e-3);
  // About 11.55, half the visible height; x is that times 1080 / 1920, about 6.50.
  EXPECT_NEAR(script->pos.y, 20 * std::tan(30 * kDeg2Rad), 1e-3);
  EXPECT_NEAR(script->pos.z, 0, 1e-4);
}

TEST_F(Star, PatternsAreDrawnEvenly) {
  std::array<int, 4> seen{};
  const int shows = 4000;
  for (int k = 0; k < shows; ++k) {
    star->SetActive(false);
    star->SetActive(true);
    // Asserted before rand is used as an index into seen; a value outside 0 to 3 would write past
    // the array.
    ASSERT_GE(script->rand, 0);
    ASSERT_LE(script->rand, 3);
    ++seen[script->rand];
  }
  // 1000 expected for each, give or take 120. The standard deviation is sqrt(4000 * 0.25 * 0.75),
  // about 27, so the margin is over four of them.
  for (int p = 0; p < 4; ++p) EXPECT_NEAR(seen[p], shows / 4, shows * 0.03) << "pattern " << p;
}

TEST_F(Star, StandingStillStartsNoPattern) {
  showWithPattern(3);
  EXPECT_EQ(rig->scene.runningRoutines(), 0u);
  rig->frames(30);
  EXPECT_EQ(star->transform.position(), Vec3(0, 2, 0));
}

class StarGlide : public Star, public ::testing::WithParamInterface<std::array<int, 2>> {};

TEST_P(StarGlide, GlidesBetweenTheScreenEdges) {
  // SetUp has already built a 1080 x 1920 scene; this one replaces it, so script may only be used
  // after this line.
  build(GetParam()[0], GetParam()[1]);
  script->move = {0.1f, 0, 0};
  showWithPattern(0);
  const float edge = script->pos.x;
  EXPECT_NEAR(edge, 20 * std::tan(30 * kDeg2Rad) * GetParam()[0] / GetParam()[1], 1e-3);

  float maxX = x(), minX = x();
  int turns = 0;
  // Starts as a step to the right, so the first frame does not count as a turn.
  float prev = x(), prevStep = 0.1f;
  // Long enough for three turns on the wider screen too: its edge is 8.66, so the first leg takes
  // about 87 frames and each later crossing 17.3 / 0.075, about 231. The turns fall near frames
  // 87, 318, 549 and 780.
  for (int f = 0; f < 900; ++f) {
    rig->frames(1);
    float step = x() - prev;
    if ((step > 0) != (prevStep > 0)) ++turns;
    prev = x();
    prevStep = step;
    maxX = std::max(maxX, x());
    minX = std::min(minX, x());
  }
  // It turns only after the step that crossed an edge; the first leg ran at 0.1, the rest at 0.075.
  EXPECT_GT(maxX, edge);
  // The overshoot is at most the one step that crossed the edge, plus a little for rounding.
  EXPECT_LE(maxX, edge + 0.1f + 1e-4f);
  EXPECT_LT(minX, -edge);
  EXPECT_GE(minX, -edge - 0.075f - 1e-4f);
  EXPECT_GE(turns, 3);
  EXPECT_NEAR(std::fabs(prevStep), 0.075f, 1e-4f);
  EXPECT_EQ(star->transform.position().y, 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, StarGlide,
                         ::testing::Values(std::array<int, 2>{1080, 1920}, std::array<int, 2>{1440, 1920}));

TEST_F(Star, DriftsAcrossAndWrapsToTheLeftEdge) {
  script->move = {0.1f, 0, 0};
  log().clearCaptured();
  showWithPattern(1);
  EXPECT_TRUE(log().contains("(0.00, 2.00, 0.00)")) << "where it starts, logged before the first step";
  EXPECT_TRUE(log().contains(script->pos.str() + " Position"));
  const float edge = script->pos.x;

  bool wrapped = false;
  // The wrap is due after about 75 frames: (6.5 + 1) / 0.1.
  for (int f = 0; f < 200 && !wrapped; ++f) {
    float before = star->transform.localPosition.x;
    rig->frames(1);
    float now = star->transform.localPosition.x;
    if (now < before) {
      wrapped = true;
      // The last step is taken before the wrap is decided, so it is added here to the last
      // position seen.
      EXPECT_GT(before + 0.1f, edge + 1);
      // The star is put exactly on the left edge; what it overshot on the right is not carried
      // over.
      EXPECT_EQ(star->transform.localPosition, Vec3(-edge, 2, 0));
    }
  }
  EXPECT_TRUE(wrapped);
  rig->frames(1);
  EXPECT_NEAR(star->transform.localPosition.x, -edge + 0.1f, 1e-4f);
}

TEST_F(Star, DriftingLeftItLeavesForGood) {
  script->move = {-0.075f, 0, 0};
  showWithPattern(1);
  rig->frames(400);  // 30 units: far past the left edge, and no wrap brings it back
  EXPECT_LT(x(), -script->pos.x - 20);
}

TEST_F(Star, BlinksOnAndOffAndCannotBeCollectedWhileOff) {
  // A body that sits on the star, as the ball would.
  GameObject* probe = rig->scene.CreateObject("Probe");
  // The probe shares the star's place and has no gravity, so only the star's collider can change
  // whether they touch.
  probe->transform.localPosition = {0, 2, 0};
  probe->AddComponent<Rigidbody2D>()->gravityScale = 0;
  Collider2D* probeCircle = Collider2D::AddCircle(probe, 0.3f, true);

  // Three different channels show that the fade changes alpha alone.
  sprite->color = {1, 0.8f, 0.6f, 1};
  showWithPattern(2);
  const double t0 = rig->scene.time().time;
  // Times count from the showing, not from the last call. The 1e-6 keeps rounding in the summed
  // time from costing an extra frame.
  auto runTo = [&](double t) {
    while (rig->scene.time().time < t0 + t - 1e-6) rig->frames(1);
  };
  auto touching = [&] { return probeCircle->IsTouching(box); };

  // One cycle is 1 s opaque, 1.5 s of fading, then 2 s off, so the star is back at about 4.5 s and
  // fades again from about 5.5 s. The checks keep clear of those moments because time moves in
  // whole frames.
  runTo(0.9);
  EXPECT_EQ(sprite->color.a, 1);
  EXPECT_TRUE(box->enabled());
  EXPECT_TRUE(touching());

  runTo(1.0 + 0.75);  // half way through the fade: still collectable
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.05f);
  EXPECT_EQ(sprite->color.r, 1);
  EXPECT_EQ(sprite->color.g, 0.8f);
  EXPECT_EQ(sprite->color.b, 0.6f);
  EXPECT_TRUE(box->enabled());
  EXPECT_TRUE(touching());

  runTo(2.6);
  EXPECT_FALSE(box->enabled());
  EXPECT_LT(sprite->color.a, 0.05f);
  runTo(4.45);  // two seconds off
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(touching());

  runTo(4.7);
  EXPECT_TRUE(box->enabled());
  EXPECT_EQ(sprite->color.a, 1);
  runTo(5.45);
  EXPECT_TRUE(box->enabled());
  EXPECT_EQ(sprite->color.a, 1);
  runTo(6.0);  // the next fade has begun
  EXPECT_LT(sprite->color.a, 1);
  // Half a second into a fade of 1.5 s leaves an alpha of about 0.67.
  EXPECT_GT(sprite->color.a, 0.5f);
}

TEST_F(Star, HidingTheStarEndsItsPattern) {
  script->move = {0.1f, 0, 0};
  showWithPattern(0);
  rig->frames(5);
  star->SetActive(false);
  // Read after hiding, so a step made by the hiding itself would not matter; only later motion
  // would.
  float frozen = x();
  rig->frames(10);
  EXPECT_EQ(x(), frozen);
  EXPECT_EQ(rig->scene.runningRoutines(), 0u);
}

}  // namespace
