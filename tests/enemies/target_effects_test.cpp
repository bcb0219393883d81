// How patterns act on the jelly target: pinned heights, the nudges of enemy19_script, the
// slides switched on by enemy31_script and enemy32_script, the patterns that leave it alone, and
// which target a pattern finds.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "enemies/bouncing_blocks.h"
#include "enemies/closing_pairs.h"
#include "enemies/conveyors.h"
#include "enemies/orbits.h"
#include "enemies/pivots.h"
#include "enemies/target_patterns.h"
#include "hazard_fixture.h"

using namespace hazard_test;

namespace {

struct PinCase {
  const char* name;
  Builder build;
  Vec3 pin;
};

void PrintTo(const PinCase& c, std::ostream* os) { *os << c.name; }

class Pinned : public HazardScene, public ::testing::WithParamInterface<PinCase> {};

// Whatever moves the target between frames (its own slides included), the pattern puts it back
// on every frame, and lets go of it once deactivated.
TEST_P(Pinned, TargetCannotLeaveItsPlace) {
  const PinCase& c = GetParam();
  GameObject* root = nullptr;
  load([&](Scene& s) { root = c.build(*this, s); });
  root->SetActive(true);
  target->GetComponent<horizontal_movement>()->move_h = true;
  target->GetComponent<vertical_movement>()->move_v = true;
  for (int f = 0; f < 40; ++f) {
    target->transform.setPosition({float(f % 5) - 2, float(f % 3), 0});
    frames(1);
    ASSERT_EQ(target->transform.position(), c.pin) << "frame " << f;
  }
  root->SetActive(false);
  target->GetComponent<horizontal_movement>()->move_h = false;
  target->GetComponent<vertical_movement>()->move_v = false;
  target->transform.setPosition({1, 1, 0});
  frames(2);
  EXPECT_EQ(target->transform.position(), Vec3(1, 1, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pinned,
    ::testing::Values(
        PinCase{"enemy15", withPieces<enemy15_script>(0),
                {0, -6, 0}},
        PinCase{"enemy16",
                withPieces<enemy16_script>(2),
                {0, -6, 0}},
        PinCase{"enemy29",
                withPieces<enemy29_script>(4),
                {0, -6, 0}},
        PinCase{"enemy30",
                withPieces<enemy30_script>(4),
                {0, -6, 0}},
        PinCase{"enemy34",
                withPieces<enemy34_script>(2, true),
                {0, -5, 0}},
        PinCase{"enemy26", withPieces<enemy26_script>(0),
                {0, -4, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the rest leave it alone ----------------------------------------------------------------

struct AloneCase {
  const char* name;
  Builder build;
};

void PrintTo(const AloneCase& c, std::ostream* os) { *os << c.name; }

class LeftAlone : public HazardScene, public ::testing::WithParamInterface<AloneCase> {};

// The patterns above are all that act on the target: every other one leaves it where the drop
// put it, high (where enemy19_script would push it down) or low (where enemy17_script would
// lift it), off the centre line (where a pin would put it back).
TEST_P(LeftAlone, TargetStaysWhereTheDropPutIt) {
  GameObject* root = nullptr;
  load([&](Scene& s) { root = GetParam().build(*this, s); });
  for (Vec3 at : {Vec3(1.5f, 2, 0), Vec3(-1.5f, -4, 0)}) {
    target->transform.setPosition(at);
    root->SetActive(true);
    frames(40);
    EXPECT_EQ(target->transform.position(), at);
    root->SetActive(false);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftAlone,
    ::testing::Values(AloneCase{"enemy1", withPieces<enemy1_script>(0)}, AloneCase{"enemy2", withPieces<enemy2_script>(2)},
                      AloneCase{"enemy3", withPieces<enemy3_script>(2)}, AloneCase{"enemy4", withPieces<enemy4_script>(2)},
                      AloneCase{"enemy5", withPieces<enemy5_script>(3)}, AloneCase{"enemy6", withPieces<enemy6_script>(2)},
                      AloneCase{"enemy7", withPieces<enemy7_script>(1)}, AloneCase{"enemy8", withPieces<enemy8_script>(2)},
                      AloneCase{"enemy9", withPieces<enemy9_script>(3)}, AloneCase{"enemy10", withPieces<enemy10_script>(4)},
                      AloneCase{"enemy11", withPieces<enemy11_script>(0)}, AloneCase{"enemy12", withPieces<enemy12_script>(4)},
                      AloneCase{"enemy13", withPieces<enemy13_script>(1)}, AloneCase{"enemy14", withPieces<enemy14_script>(2)},
                      AloneCase{"enemy18", withPieces<enemy18_script>(2, true)}, AloneCase{"enemy20", withPieces<enemy20_script>(4)},
                      AloneCase{"enemy21", withPieces<enemy21_script>(2)}, AloneCase{"enemy22", withPieces<enemy22_script>(2, true)},
                      AloneCase{"enemy23", withPieces<enemy23_script>(2, true)}, AloneCase{"enemy24", withPieces<enemy24_script>(1)},
                      AloneCase{"enemy25", withPieces<enemy25_script>(0)}, AloneCase{"enemy25_script2", withPieces<enemy25_script2>(1)},
                      AloneCase{"enemy26_script1", withPieces<enemy26_script1>(1)},
                      AloneCase{"enemy26_script2", withPieces<enemy26_script2>(1)}, AloneCase{"enemy27", withPieces<enemy27_script>(2)},
                      AloneCase{"enemy33", withPieces<enemy33_script>(0)}, AloneCase{"enemy35", withPieces<enemy35_script>(1)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- enemy19_script sends a high target down -------------------------------------------

struct PushCase {
  float placed;
  std::vector<float> after;  // target y after each frame
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << "target at " << c.placed; }

class PushDown : public HazardScene, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushDown, TargetAboveZeroGoesDownByFour) {
  GameObject* root = nullptr;
  load([&](Scene& s) { root = withPieces<enemy19_script>(2, true)(*this, s); });
  root->SetActive(true);
  target->transform.setPosition({0.5f, GetParam().placed, 0});
  for (float expected : GetParam().after) {
    frames(1);
    EXPECT_NEAR(y(target), expected, 1e-5f);
  }
  if (GetParam().placed > 0) {
    EXPECT_EQ(x(target), 0) << "a pushed target is put on the centre line";
  } else {
    EXPECT_EQ(x(target), 0.5f) << "a target at or below 0 is left alone";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PushDown,
                         ::testing::Values(PushCase{0, {0, 0}}, PushCase{-3, {-3, -3}}, PushCase{0.5f, {-3.5f, -3.5f}},
                                           PushCase{5, {1, -3, -3}}, PushCase{4, {0, 0}}));

// ---- enemy31_script and enemy32_script --------------------------------------------------

struct SlideCase {
  const char* name;
  bool sideways;  // enemy31_script; otherwise enemy32_script
};

void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class Slides : public HazardScene, public ::testing::WithParamInterface<SlideCase> {
 protected:
  GameObject* root = nullptr;
  void SetUp() override {
    HazardScene::SetUp();
    load([&](Scene& s) {
      if (GetParam().sideways) root = pattern<enemy31_script>(s);
      else root = pattern<enemy32_script>(s);
    });
  }
  bool flag() const {
    return GetParam().sideways ? target->GetComponent<horizontal_movement>()->move_h
                               : target->GetComponent<vertical_movement>()->move_v;
  }
  float along() const { return GetParam().sideways ? x(target) : y(target); }
};

// The pattern keeps the flag up; the target's next activation (the next drop) takes it down,
// so the slide ends with the pattern.
TEST_P(Slides, TargetSlidesOnlyWhileThePatternIsActive) {
  frames(3);
  EXPECT_FALSE(flag());
  float start = along();
  root->SetActive(true);
  frames(10);
  EXPECT_TRUE(flag());
  EXPECT_GT(std::fabs(along() - start), 0.5f);

  root->SetActive(false);
  target->SetActive(false);
  target->SetActive(true);
  EXPECT_FALSE(flag());
  float still = along();
  frames(10);
  EXPECT_FALSE(flag());
  EXPECT_EQ(along(), still);

  // Back on for another target: set again every frame, even after the target's own reset.
  root->SetActive(true);
  frames(2);
  target->SetActive(false);
  target->SetActive(true);
  frames(1);
  EXPECT_TRUE(flag());
}

INSTANTIATE_TEST_SUITE_P(Cases, Slides,
                         ::testing::Values(SlideCase{"enemy31", true}, SlideCase{"enemy32", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- which target a pattern acts on ------------------------------------------------------

class TargetLookup : public HazardScene {
 protected:
  GameObject* other = nullptr;
  // A second target, as the scene could aim a nearer enemy_main at.
  GameObject* makeOther(Scene& s) {
    GameObject* o = s.CreateObject("Other");
    o->transform.localPosition = {3, 3, 0};
    o->AddComponent<horizontal_movement>()->bp = ball;
    o->AddComponent<vertical_movement>()->bp = ball;
    return o;
  }
};

// The nearest enemy_main wins: on the pattern's own object, else the closest ancestor.
TEST_F(TargetLookup, NearestEnemyMainNamesTheTarget) {
  GameObject *own = nullptr, *nested = nullptr, *plain = nullptr;
  load([&](Scene& s) {
    other = makeOther(s);
    own = pattern<enemy26_script>(s);
    own->AddComponent<enemy_main>()->obstacle = other;
    GameObject* group = piece(s, "group", holder);
    group->AddComponent<enemy_main>()->obstacle = other;
    group->SetActive(false);
    nested = piece(s, "part", piece(s, "middle", group));
    nested->AddComponent<enemy26_script>();
    plain = pattern<enemy26_script>(s);
  });
  for (GameObject* p : {own, nested->parent()->parent(), plain}) {
    target->transform.setPosition({1, 1, 0});
    other->transform.setPosition({3, 3, 0});
    p->SetActive(true);
    frames(1);
    p->SetActive(false);
    bool aimsAtOther = p != plain;
    EXPECT_EQ(other->transform.position(), aimsAtOther ? Vec3(0, -4, 0) : Vec3(3, 3, 0)) << p->name;
    EXPECT_EQ(target->transform.position(), aimsAtOther ? Vec3(1, 1, 0) : Vec3(0, -4, 0)) << p->name;
  }
}

// The sliding switches keep the target they found when first activated; a pinning pattern
// looks it up on every frame.
TEST_F(TargetLookup, SlideSwitchesKeepTheTargetFoundAtCreation) {
  GameObject *sideways = nullptr, *upDown = nullptr, *pin = nullptr;
  load([&](Scene& s) {
    other = makeOther(s);
    sideways = pattern<enemy31_script>(s);
    upDown = pattern<enemy32_script>(s);
    pin = pattern<enemy26_script>(s);
  });
  for (GameObject* p : {sideways, upDown, pin}) p->SetActive(true);
  frames(1);
  holder->GetComponent<enemy_main>()->obstacle = other;
  target->GetComponent<horizontal_movement>()->move_h = false;
  target->GetComponent<vertical_movement>()->move_v = false;
  frames(1);
  EXPECT_TRUE(target->GetComponent<horizontal_movement>()->move_h);
  EXPECT_TRUE(target->GetComponent<vertical_movement>()->move_v);
  EXPECT_FALSE(other->GetComponent<horizontal_movement>()->move_h);
  EXPECT_FALSE(other->GetComponent<vertical_movement>()->move_v);
  EXPECT_EQ(other->transform.position(), Vec3(0, -4, 0));
}

// ---- the still patterns ------------------------------------------------------------------

TEST_F(HazardScene, StillPatternsLeaveEverythingWhereTheScenePutIt) {
  GameObject *a = nullptr, *b = nullptr;
  load([&](Scene& s) {
    a = pattern<enemy25_script>(s);
    piece(s, "block", a, {2, 1, 1}, {1, 2, 0});
    b = pattern<enemy33_script>(s);
    piece(s, "block", b, {2, 1, 1}, {-1, 3, 0});
  });
  a->transform.setPosition({0.5f, 0.5f, 0});
  a->SetActive(true);
  b->SetActive(true);
  frames(30);
  a->SetActive(false);
  a->SetActive(true);
  frames(30);
  EXPECT_EQ(a->transform.position(), Vec3(0.5f, 0.5f, 0));
  EXPECT_EQ(a->child(0)->transform.position(), Vec3(1.5f, 2.5f, 0));
  EXPECT_EQ(b->child(0)->transform.position(), Vec3(-1, 3, 0));
  EXPECT_EQ(target->transform.position(), Vec3(0, -3, 0));
}

}  // namespace
