// A burst as a player sees and hears it, in the real scene: the perfect one sounds higher,
// shakes the camera for a fifth of a second and buzzes the phone, and the burst copy glows in the world's jelly colour
// for three seconds.
#include "game_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "world/CameraShake.h"
#include "world/background_update.h"

namespace {

class BurstRules : public GameTest {
 protected:
  // Null while no copy exists, which the tests use both to wait for the burst and to see it gone.
  // The template lacks the suffix, so it is never mistaken for a copy.
  platform::GameObject* burstCopy() { return find(ball()->JellyExplode->name + "(Clone)"); }
  float pitch() { return ball()->gameObject()->GetComponent<platform::AudioSource>()->pitch; }
  platform::Vec3 cameraAt() { return scene().mainCamera()->gameObject()->transform.localPosition; }
};

TEST_F(BurstRules, APerfectBurstSoundsHigherForTwoSecondsShakesTheCameraBrieflyAndBuzzes) {
  struct Case {
    const char* what;
    // How far from the perfect spot the ball is stopped: 0.05 counts as perfect, 0.3 does not.
    float offset;
    float pitch;
    bool shakes;
  };
  for (Case c : {Case{"perfect", 0.05f, 1.5f, true}, Case{"ordinary", 0.3f, 1.0f, false}}) {
    start({2, 0, 10});
    play();
    waitForDrop();
    const platform::Vec3 rest = cameraAt();
    // The device's count keeps growing, so only the difference from here tells what this burst
    // added.
    const int buzzes = session_->device().vibrations();
    stopAt(c.offset);
    ASSERT_TRUE(runUntil([this] { return burstCopy() != nullptr; }, 60)) << c.what;
    EXPECT_FLOAT_EQ(pitch(), c.pitch) << c.what;
    EXPECT_EQ(session_->device().vibrations() - buzzes, c.shakes ? 1 : 0) << c.what;
    EXPECT_TRUE(ball()->IndividualScoreText->gameObject()->activeInHierarchy()) << c.what << ": the points show";
    if (c.shakes) {
      // A countdown from 0.2 s, given as a range because part of it may have run by the time the
      // copy is seen.
      EXPECT_GT(CameraShake::shakeDuration, 0.1f);
      EXPECT_LE(CameraShake::shakeDuration, 0.2f);
      frames(1);
      const platform::Vec3 off = cameraAt() - rest;
      EXPECT_GT(off.length(), 0) << "the camera jitters";
      EXPECT_LE(off.length(), 0.1f + 1e-5f) << "by at most the shake amount";
    } else {
      EXPECT_EQ(CameraShake::shakeDuration, 0) << c.what;
    }
    frames(8);  // past 0.2 s
    EXPECT_EQ(CameraShake::shakeDuration, 0) << c.what;
    EXPECT_EQ(cameraAt(), rest) << c.what << ": back at rest";
    // With the frames above this makes 57 since a perfect burst and 56 since an ordinary one. At
    // 30 frames a second, 2 s is 60, which the next four reach.
    frames(48);
    EXPECT_FLOAT_EQ(pitch(), c.pitch) << c.what << ": still, just before 2 s";
    frames(4);  // 2 s after the burst
    EXPECT_FLOAT_EQ(pitch(), 1.0f) << c.what;
    // A fresh game for the next case. The last SetUp is matched by the TearDown the test framework
    // calls itself.
    TearDown();
    SetUp();
  }
}

TEST_F(BurstRules, TheBurstCopyGlowsInTheWorldsJellyColourForThreeSeconds) {
  struct Case {
    int level;
    platform::Rgba jelly;  // the world's jelly glow
  };
  // The second glow has a red of 2, so the check also fails if the colour is clamped to 1 on its
  // way to the material.
  for (Case c : {Case{2, {0.8301887f, 0.170847f, 0, 1}}, Case{22, {2, 0.2094241f, 0, 1}}}) {
    start({c.level, 0, 10});
    play();
    stopAt(0.3f);
    ASSERT_TRUE(runUntil([this] { return burstCopy() != nullptr; }, 60));
    platform::GameObject* copy = burstCopy();
    EXPECT_NEAR(copy->transform.position().y, ball()->JellyCenter->position().y, 1e-4);
    for (size_t k = 0; k < 2; ++k) {
      const platform::Material* m = copy->child(k)->GetComponent<platform::MeshRenderer>()->material();
      // Black of its own, so the colour it shows comes from the glow.
      EXPECT_EQ(m->GetColor("_Color"), platform::Rgba(0, 0, 0, 1)) << "piece " << k;
      const platform::Rgba glow = m->GetColor("_EmissionColor");
      EXPECT_NEAR(glow.r, c.jelly.r, 1e-5) << "level " << c.level << " piece " << k;
      EXPECT_NEAR(glow.g, c.jelly.g, 1e-5) << "level " << c.level << " piece " << k;
      EXPECT_NEAR(glow.b, c.jelly.b, 1e-5) << "level " << c.level << " piece " << k;
    }
    // 3 s is 90 frames: 87 falls just short of it, and the four more below pass it at 91.
    frames(87);
    EXPECT_NE(burstCopy(), nullptr) << "still there just before 3 s";
    frames(4);
    EXPECT_EQ(burstCopy(), nullptr) << "gone after 3 s";
    TearDown();
    SetUp();
  }
}

}  // namespace
