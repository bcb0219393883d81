// Wrapping conveyors: the row spacing, the wrap jump measured with cube_1's width, and the
// diagonal crossings with their corner resets and the held target.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/conveyors.h"
#include "hazard_fixture.h"

using namespace hazard_test;

namespace {

class RowConveyor : public HazardScene, public ::testing::WithParamInterface<int> {
 protected:
  GameObject* root = nullptr;
  std::vector<GameObject*> cubes;

  // `widths` gives each cube's width; the behaviour is enemy5_script for three, enemy6_script for two.
  void build(std::vector<float> widths) {
    load([&](Scene& s) {
      root = widths.size() == 3 ? pattern<enemy5_script>(s) : pattern<enemy6_script>(s);
      for (size_t i = 0; i < widths.size(); ++i)
        cubes.push_back(piece(s, "cube_" + std::to_string(i + 1), root, {widths[i], 0.8f, 0.8f}, {1, 2, 3}));
    });
  }
  int count() const { return GetParam(); }
};

// x is the visible width 2W taken at creation: thirds for three cubes, quarters for two.
TEST_P(RowConveyor, ActivationRespacesTheRow) {
  build(std::vector<float>(size_t(count()), 1.0f));
  root->SetActive(true);
  const float x = 2 * W();
  std::vector<float> expected = count() == 3 ? std::vector<float>{-x / 3, 0, x / 3} : std::vector<float>{-x / 4, x / 4};
  for (int round = 0; round < 2; ++round) {
    float row = y(root);
    EXPECT_GE(row, 2);
    EXPECT_LE(row, 6);
    for (size_t i = 0; i < cubes.size(); ++i) EXPECT_EQ(cubes[i]->transform.localPosition, Vec3(expected[i], 0, 0));
    frames(77);
    root->SetActive(false);
    frames(2);
    root->SetActive(true);
  }
}

// W = 5, x = 10, cube_1 one unit wide: every cube jumps back by 10.5 once it is past W plus
// half its own width, so a wider cube turns later and lands further right.
TEST_P(RowConveyor, EveryCubeJumpsByTheFirstCubesWidth) {
  std::vector<float> widths = count() == 3 ? std::vector<float>{1, 2, 0.5f} : std::vector<float>{1, 2};
  std::vector<float> start = {5.4f, 5.9f, 5.15f};
  std::vector<float> atBound = {5.5f, 6.0f, 5.25f};
  std::vector<float> landed = {5.6f - 10.5f, 6.1f - 10.5f, 5.35f - 10.5f};
  build(widths);
  root->SetActive(true);
  for (size_t i = 0; i < cubes.size(); ++i) setX(cubes[i], start[i]);
  frames(1);
  for (size_t i = 0; i < cubes.size(); ++i) EXPECT_NEAR(x(cubes[i]), atBound[i], 1e-5f) << "cube " << i;
  frames(1);
  for (size_t i = 0; i < cubes.size(); ++i) {
    EXPECT_NEAR(x(cubes[i]), landed[i], 1e-4f) << "cube " << i;
    EXPECT_FLOAT_EQ(cubes[i]->transform.localPosition.y, 0) << "the jump keeps the row";
  }
}

// The row's width is taken once, when the pattern is first activated: on a screen that has
// since grown, a new target respaces the row and jumps the cubes by the old width, while the
// wrap still waits for today's screen edge.
TEST_P(RowConveyor, RowWidthIsTakenAtCreation) {
  build(std::vector<float>(size_t(count()), 1.0f));
  root->SetActive(true);  // W = 5: x = 10
  frames(3);
  root->SetActive(false);
  rig->device.setScreen(1500, 2000);  // W = 7.5 from now on
  ASSERT_FLOAT_EQ(W(), 7.5f);
  root->SetActive(true);
  GameObject* last = cubes.back();
  EXPECT_NEAR(last->transform.localPosition.x, count() == 3 ? 10.0f / 3 : 10.0f / 4, 1e-5f);

  setX(cubes[0], 7.9f);  // past the old edge at 5.5, short of today's at 8
  frames(1);
  EXPECT_NEAR(x(cubes[0]), 8.0f, 1e-5f) << "exactly on the edge: not yet";
  frames(1);
  EXPECT_NEAR(x(cubes[0]), 8.1f - 10.5f, 1e-4f) << "back by the old width plus half of cube_1";
}

// With equal widths the row is periodic and the gaps never change.
TEST_P(RowConveyor, EqualCubesKeepTheirGaps) {
  build(std::vector<float>(size_t(count()), 1.2f));
  root->SetActive(true);
  const float period = 2 * W() + 0.6f;
  auto gaps = [&] {
    std::vector<float> g;
    for (size_t i = 0; i < cubes.size(); ++i) {
      float d = x(cubes[(i + 1) % cubes.size()]) - x(cubes[i]);
      g.push_back(std::fmod(d + 2 * period, period));
    }
    return g;
  };
  std::vector<float> first = gaps();
  for (int f = 0; f < 400; ++f) {
    frames(1);
    std::vector<float> now = gaps();
    for (size_t i = 0; i < now.size(); ++i) ASSERT_NEAR(now[i], first[i], 1e-3f) << "frame " << f;
    for (GameObject* c : cubes) {
      ASSERT_GT(x(c), -W() - 0.01f);
      ASSERT_LE(x(c), W() + 0.6f + 0.1f + 1e-4f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, RowConveyor, ::testing::Values(3, 2),
                         [](const auto& info) { return info.param == 3 ? "enemy5" : "enemy6"; });

TEST_F(HazardScene, RowSpacingWidensWithTheScreen) {
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}}) {
    useScreen(w, h);
    GameObject* root = nullptr;
    load([&](Scene& s) {
      root = pattern<enemy5_script>(s);
      for (int i = 0; i < 3; ++i) piece(s, "cube", root);
    });
    root->SetActive(true);
    EXPECT_NEAR(root->child(2)->transform.localPosition.x, 2 * GlobalVariables::screen_height * w / h * 0.5f / 3, 1e-4f);
  }
}

// ---- diagonal conveyors ------------------------------------------------------------------

struct DiagonalCase {
  const char* name;
  bool up;  // enemy30_script; otherwise enemy29_script
  int w, h;
  int crossFrames;  // first frame on which a corner cube is past the far edge: ceil(200 + 50/W)
  int halfFrames;   // the same for a centre cube: ceil(100 + 50/W)
};

void PrintTo(const DiagonalCase& c, std::ostream* os) { *os << c.name; }

class Diagonal : public HazardScene, public ::testing::WithParamInterface<DiagonalCase> {
 protected:
  GameObject* root = nullptr;
  std::vector<GameObject*> cubes;
  void SetUp() override {
    const DiagonalCase& c = GetParam();
    useScreen(c.w, c.h);
    load([&](Scene& s) {
      root = c.up ? pattern<enemy30_script>(s) : pattern<enemy29_script>(s);
      for (int i = 1; i <= 4; ++i) cubes.push_back(piece(s, "cube" + std::to_string(i), root, {1.2f, 1.2f, 1.2f}));
    });
  }
  Vec3 leftCorner() const { return {-W(), GetParam().up ? -H() : H(), 0}; }
  Vec3 rightCorner() const { return {W(), GetParam().up ? -H() : H(), 0}; }
  static void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  }
};

TEST_P(Diagonal, CubesStartAtTheCornersAndTheCentre) {
  root->SetActive(true);
  expectNear(cubes[0]->transform.position(), leftCorner(), "cube1");
  expectNear(cubes[1]->transform.position(), {}, "cube2");
  expectNear(cubes[2]->transform.position(), rightCorner(), "cube3");
  expectNear(cubes[3]->transform.position(), {}, "cube4");
  frames(1);
  float dy = GetParam().up ? H() / 100 : -H() / 100;
  expectNear(cubes[0]->transform.position(), leftCorner() + Vec3(W() / 100, dy, 0), "cube1 steps right");
  expectNear(cubes[3]->transform.position(), Vec3(-W() / 100, dy, 0), "cube4 steps left");
}

// A cube crosses corner to corner in 200 + 50/W frames whatever the screen, and is put back on
// its own diagonal's corner; the centre cubes go back to their partner's corner.
TEST_P(Diagonal, CubesWrapBackToTheirCorners) {
  const DiagonalCase& c = GetParam();
  root->SetActive(true);
  std::vector<int> wrappedAt(4, -1);
  for (int f = 1; f <= c.crossFrames + 1; ++f) {
    std::vector<float> before;
    for (GameObject* g : cubes) before.push_back(x(g));
    frames(1);
    for (size_t i = 0; i < 4; ++i) {
      bool right = i < 2;
      bool jumped = right ? x(cubes[i]) < before[i] : x(cubes[i]) > before[i];
      if (jumped && wrappedAt[i] < 0) {
        wrappedAt[i] = f;
        expectNear(cubes[i]->transform.position(), right ? leftCorner() : rightCorner(), "reset corner");
      }
    }
  }
  EXPECT_EQ(wrappedAt[0], c.crossFrames);
  EXPECT_EQ(wrappedAt[1], c.halfFrames);
  EXPECT_EQ(wrappedAt[2], c.crossFrames);
  EXPECT_EQ(wrappedAt[3], c.halfFrames);
}

TEST_P(Diagonal, ActivationRestartsAllFourAndTheTargetIsHeld) {
  root->SetActive(true);
  for (int f = 0; f < 60; ++f) {
    target->transform.setPosition({float(f % 7) - 3, float(f % 5), 0});
    frames(1);
    ASSERT_EQ(target->transform.position(), Vec3(0, -6, 0));
  }
  root->SetActive(false);
  target->transform.setPosition({2, 2, 0});
  frames(3);
  EXPECT_EQ(target->transform.position(), Vec3(2, 2, 0)) << "an inactive pattern leaves the target alone";
  root->SetActive(true);
  expectNear(cubes[0]->transform.position(), leftCorner(), "cube1");
  expectNear(cubes[1]->transform.position(), {}, "cube2");
  expectNear(cubes[2]->transform.position(), rightCorner(), "cube3");
  expectNear(cubes[3]->transform.position(), {}, "cube4");
}

// W = 6.496 on 9:16 and 8.661 on 3:4 (screen height 23.095).
INSTANTIATE_TEST_SUITE_P(Cases, Diagonal,
                         ::testing::Values(DiagonalCase{"DownPhone", false, 1080, 1920, 208, 108},
                                           DiagonalCase{"UpPhone", true, 1080, 1920, 208, 108},
                                           DiagonalCase{"DownTablet", false, 1536, 2048, 206, 106},
                                           DiagonalCase{"UpTablet", true, 1536, 2048, 206, 106}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
