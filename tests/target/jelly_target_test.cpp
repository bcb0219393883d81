// The jelly target built as the game builds it: its spin (slow, halted, fast with direction)
// and its melt sequences driving the mesh's blend shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ball/Ball_player.h"
#include "content/target/target_content.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/headless_rig.h"
#include "target/JellyMelt.h"
#include "target/Obstacle.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// The turn of a rotation about +y, in degrees from -180 to 180.
float yTurnDegrees(Quat q) {
  float a = 2 * std::atan2(q.y, q.w) * kRad2Deg;
  return a > 180 ? a - 360 : (a < -180 ? a + 360 : a);
}

class JellyTarget : public ::testing::Test {
 protected:
  HeadlessRig rig{3};
  TargetObjects target{};
  Ball_player* ball = nullptr;
  Obstacle* obstacle = nullptr;
  JellyMelt* melt = nullptr;
  SkinnedMeshRenderer* skin = nullptr;

  void SetUp() override {
    log().capture(true);
    log().clearCaptured();
    rig.scene.Load([this](Scene& s) {
      // The ball only lends its flags here; kept inactive so its own hooks never run.
      GameObject* b = s.CreateObject("Ball");
      b->SetActive(false);
      ball = b->AddComponent<Ball_player>();
      target = buildTarget(s);
      obstacle = target.obstacle->GetComponent<Obstacle>();
      obstacle->ball_player = ball;
      melt = target.obstacle->GetComponent<JellyMelt>();
      skin = target.obstacle->GetComponent<SkinnedMeshRenderer>();
    });
  }
  void TearDown() override { log().capture(false); }

  // The value last given to the weight setter for shape n (the setter halves it).
  float value(int n) const { return skin->GetBlendShapeWeight(n) / skin->rangeFactor; }
  float spin() const { return yTurnDegrees(target.obstacle->transform.localRotation); }
};

TEST_F(JellyTarget, MeshHasTheFourMeltShapes) {
  const Mesh& mesh = *skin->mesh;
  for (int n : {0, 8, 9, 10}) {
    ASSERT_LT(size_t(n), mesh.blendShapes.size());
    EXPECT_EQ(mesh.blendShapes[n].deltas.size(), mesh.positions.size()) << "shape " << n;
  }
  EXPECT_EQ(target.obstacle->tag, "obstacle");
  EXPECT_FLOAT_EQ(skin->rangeFactor, 0.5f);
  EXPECT_EQ(target.JellyCenter->position().y, target.obstacle->transform.position().y);
  EXPECT_FALSE(target.JellyEffect->activeSelf());
}

struct SpinCase {
  const char* name;
  bool shouldMove, inzone, stopRotate;
  int rotation;
  float expectedAfter5;  // degrees about y after five frames
};
void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class JellySpin : public JellyTarget, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(JellySpin, TurnsAsTheBallAsks) {
  const SpinCase& c = GetParam();
  obstacle->should_move = c.shouldMove;
  ball->inzone = c.inzone;
  obstacle->stopRotate = c.stopRotate;
  obstacle->rotation = c.rotation;
  rig.frames(5);
  EXPECT_NEAR(spin(), c.expectedAfter5, 0.05f);
}

// Slow: 50 degrees a second. Fast: celebrate grows by 0.8 a frame at 30 fps, so five frames
// turn 0.8 * (1 + 2 + 3 + 4 + 5) = 12 degrees, signed by rotation; stopRotate does not halt it.
INSTANTIATE_TEST_SUITE_P(
    Cases, JellySpin,
    ::testing::Values(SpinCase{"slow", true, false, false, 0, 50 * 5 * kFrame},
                      SpinCase{"halted", true, false, true, 0, 0},
                      SpinCase{"fastAbove", true, true, false, 1, 12},
                      SpinCase{"fastBelow", true, true, false, -1, -12},
                      SpinCase{"fastDespiteStop", true, true, true, 1, 12},
                      SpinCase{"neverWhenStill", false, false, false, 1, 0},
                      SpinCase{"neverWhenStillInZone", false, true, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JellyTarget, FastSpinSpeedResetsOnceTheBallLeavesTheZone) {
  ball->inzone = true;
  obstacle->rotation = 1;
  rig.frames(3);
  EXPECT_NEAR(obstacle->celebrate.y, 2.4f, 1e-4f);
  ball->inzone = false;
  obstacle->StopRotate();
  rig.frames(1);
  EXPECT_EQ(obstacle->celebrate, Vec3(0, 0, 0));
  float still = spin();
  rig.frames(3);
  EXPECT_FLOAT_EQ(spin(), still);
  obstacle->StartRotate();
  rig.frames(3);
  EXPECT_NEAR(spin() - still, 50 * 3 * kFrame, 0.05f);
}

TEST_F(JellyTarget, StartMeltRunsEightStepsOverFourTenthsOfRealTime) {
  // Game time stands still: the melt runs on real time.
  rig.scene.time().timeScale = 0;
  rig.frames(1);
  melt->StartMelt();
  EXPECT_EQ(value(9), 15);
  std::vector<float> w0{value(0)}, w10{value(10)};
  std::vector<double> at{0};
  const double start = rig.scene.time().realtime;
  while (rig.scene.time().realtime - start < 0.6) {
    rig.scene.Frame(0.01f);
    if (value(0) != w0.back()) {
      w0.push_back(value(0));
      w10.push_back(value(10));
      at.push_back(rig.scene.time().realtime - start);
    }
  }
  EXPECT_EQ(w0, (std::vector<float>{5, 11, 17, 23, 29, 35, 41, 47}));
  EXPECT_EQ(w10, (std::vector<float>{11, 17, 23, 29, 35, 41, 47, 53}));
  for (size_t k = 0; k < at.size(); ++k) EXPECT_NEAR(at[k], 0.05 * k, 0.011) << "step " << k;
  EXPECT_EQ(melt->i, 53);
  EXPECT_FALSE(melt->melt.running());
  EXPECT_EQ(value(9), 15);
}

TEST_F(JellyTarget, MeltAllRaisesWithoutLimitUntilReset) {
  melt->StartMelt();
  rig.frames(30);  // the step melt is over
  ASSERT_EQ(melt->i, 53);
  skin->SetWeight(8, 40);

  melt->MeltAllJelly();
  EXPECT_TRUE(log().contains("Inside melt all jelly"));
  EXPECT_EQ(value(0), 58);  // its first step runs at once
  rig.frames(40);
  EXPECT_EQ(melt->i, 58 + 40 * 5);
  EXPECT_EQ(value(0), 258);  // far beyond 100: weights are not clamped

  melt->ResetJelly();
  EXPECT_TRUE(log().contains("Inside reset jelly"));
  EXPECT_FALSE(melt->meltAll.running());
  for (int n : {0, 8, 9, 10}) EXPECT_EQ(value(n), 0) << "shape " << n;
  rig.frames(5);
  EXPECT_EQ(value(0), 0);
  EXPECT_EQ(melt->i, 258);  // the counter is not reset

  // Without a StartMelt in between, the next MeltAll carries on from there.
  melt->MeltAllJelly();
  EXPECT_EQ(value(0), 263);
}

TEST_F(JellyTarget, ResetStopsAStepMeltHalfWay) {
  melt->StartMelt();
  rig.frames(4);
  ASSERT_TRUE(melt->melt.running());
  melt->ResetJelly();
  EXPECT_FALSE(melt->melt.running());
  int i = melt->i;
  rig.frames(20);
  EXPECT_EQ(melt->i, i);
  EXPECT_EQ(value(10), 0);
}

TEST_F(JellyTarget, DeactivatingTheTargetEndsTheMeltAndKeepsTheShape) {
  melt->StartMelt();
  melt->MeltAllJelly();
  rig.frames(2);
  target.obstacle->SetActive(false);
  float w0 = value(0), w10 = value(10);
  int i = melt->i;
  rig.frames(20);
  EXPECT_FALSE(melt->melt.running());
  EXPECT_FALSE(melt->meltAll.running());
  EXPECT_EQ(melt->i, i);
  EXPECT_EQ(value(0), w0);
  EXPECT_EQ(value(10), w10);
}

}  // namespace
