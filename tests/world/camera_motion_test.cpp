// The camera shake's duration, rest position and overwrite rules, and the decorations' steady turn.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/testing/headless_rig.h"
#include "world/CameraShake.h"
#include "world/RotateAroundZ.h"

using namespace platform;

namespace {

// Checks that a shake displaces the camera for a set time and then puts it back exactly, and that
// a cog's turn depends on frames alone. The shake tests write the static shakeDuration, step the
// headless rig and read the camera's position. shakenFrames reduces that to a frame count, which
// kFrame converts to seconds, so kFrame has to equal the rig's own step.
constexpr float kFrame = 1.0f / 30.0f;

class Shake : public ::testing::Test {
 protected:
  HeadlessRig rig{9};
  GameObject* cam = nullptr;
  CameraShake* shake = nullptr;
  const Vec3 rest{0, 0, -20};

  void SetUp() override {
    // The duration is static and outlives the scene, so it is cleared before loading and again in
    // TearDown.
    CameraShake::shakeDuration = 0;
    rig.scene.Load([this](Scene& s) {
      cam = s.CreateObject("Main Camera");
      // Placed before the component is added, because the shake takes its rest position at
      // activation.
      cam->transform.localPosition = rest;
      shake = cam->AddComponent<CameraShake>();
    });
    rig.frames(1);
  }
  void TearDown() override { CameraShake::shakeDuration = 0; }

  // Frames until the camera is back at rest, checking every shaken frame stays within reach.
  int shakenFrames() {
    // Only exact equality with rest ends the count, and the 200-frame cap stops a shake that never
    // settles.
    int n = 0;
    for (int f = 0; f < 200; ++f) {
      rig.frames(1);
      if (cam->transform.localPosition == rest) break;
      EXPECT_LE((cam->transform.localPosition - rest).length(), shake->shakeAmount + 1e-6f);
      ++n;
    }
    return n;
  }
};

class ShakeLength : public Shake, public ::testing::WithParamInterface<float> {};

TEST_P(ShakeLength, LastsItsDurationThenRests) {
  CameraShake::shakeDuration = GetParam();
  int n = shakenFrames();
  // Runs while time is left at the start of a frame: d / frame, rounded up (within float noise).
  EXPECT_GE(n * kFrame, GetParam() - 1e-4f);
  // For 0.2 the two bounds accept 6 or 7 frames, for 0.01 exactly 1.
  EXPECT_LE(n * kFrame, GetParam() + kFrame + 1e-4f);
  EXPECT_EQ(CameraShake::shakeDuration, 0);
  rig.frames(5);
  EXPECT_EQ(cam->transform.localPosition, rest);
}

INSTANTIATE_TEST_SUITE_P(Durations, ShakeLength, ::testing::Values(0.2f, 0.4f, 0.01f));

TEST_F(Shake, ANewDurationOverwritesWhatIsLeft) {
  CameraShake::shakeDuration = 0.3f;
  rig.frames(2);
  CameraShake::shakeDuration = 0.2f;
  int n = shakenFrames();
  // Adding 0.2 to the 0.23 left would give about 13 frames; the tolerance admits 5 to 7.
  EXPECT_NEAR(n * kFrame, 0.2f, kFrame + 1e-4f);
}

TEST_F(Shake, ANegativeDurationIsNoShake) {
  CameraShake::shakeDuration = -1;
  // Moved off rest, so the check proves that the position is written back even when no time is
  // left.
  cam->transform.localPosition = {5, 5, 5};
  rig.frames(1);
  EXPECT_EQ(CameraShake::shakeDuration, 0);
  EXPECT_EQ(cam->transform.localPosition, rest);
}

TEST_F(Shake, DecreaseFactorSpeedsTheRunDown) {
  shake->decreaseFactor = 2;
  CameraShake::shakeDuration = 0.4f;
  EXPECT_NEAR(shakenFrames() * kFrame, 0.2f, kFrame + 1e-4f);
}

TEST_F(Shake, RestIsWhereTheCameraStoodWhenActivated) {
  cam->SetActive(false);
  cam->transform.localPosition = {1, 2, -15};
  cam->SetActive(true);
  CameraShake::shakeDuration = 0.1f;
  rig.frames(1);
  EXPECT_NE(cam->transform.localPosition, Vec3(1, 2, -15));
  rig.frames(10);
  EXPECT_EQ(cam->transform.localPosition, Vec3(1, 2, -15));
}

TEST_F(Shake, ShakesTheTransformItWasGiven) {
  GameObject* rigObj = rig.scene.CreateObject("CameraRig");
  // Inactive until camTransform is set, so that activation reads the camera's position and not
  // this object's own.
  rigObj->SetActive(false);
  auto* other = rigObj->AddComponent<CameraShake>();
  other->camTransform = &cam->transform;
  rigObj->SetActive(true);
  // Otherwise both components would move the same camera and run down the same static duration.
  shake->setEnabled(false);
  CameraShake::shakeDuration = 0.2f;
  rig.frames(1);
  EXPECT_NE(cam->transform.localPosition, rest);
  EXPECT_EQ(rigObj->transform.localPosition, Vec3(0, 0, 0));
}

TEST(RotateAroundZ, TurnsOneDegreeBackwardsPerFrame) {
  HeadlessRig rig;
  GameObject* cog = nullptr;
  rig.scene.Load([&](Scene& s) {
    cog = s.CreateObject("Cog");
    cog->transform.setLocalEulerAngles({0, 0, 10});
    cog->AddComponent<RotateAroundZ>();
  });
  rig.frames(30);
  EXPECT_NEAR(cog->transform.localEulerAngles().z, 340, 1e-2);
  // Per frame, not per second: a slower frame rate turns it just as far per frame.
  for (int f = 0; f < 30; ++f) rig.scene.Frame(0.1f);
  // A rate of 30 degrees a second would also reach 340 above, but these three seconds would then
  // end at 250.
  EXPECT_NEAR(cog->transform.localEulerAngles().z, 310, 1e-2);
  EXPECT_NEAR(cog->transform.localEulerAngles().x, 0, 1e-3);
}

}  // namespace
