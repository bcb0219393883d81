#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/testing/headless_rig.h"

using namespace platform;
using namespace audio_test;

namespace {

// Each source on an object of its own, joining the scene's mixer; no frame runs, so only
// render() moves time on.
class MixerTest : public ::testing::Test {
 protected:
  AudioSource* source(AudioClipRef clip, bool loop = false) {
    auto* s = rig.scene.CreateObject("source")->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }

  HeadlessRig rig;
  Mixer& mixer = rig.mixer;
};

// Frames rendered until the mixer outputs silence.
int soundingFrames(const std::vector<float>& stereo) {
  int n = 0;
  for (size_t i = 0; i < stereo.size(); i += 2)
    if (stereo[i] != 0.f) n = static_cast<int>(i / 2) + 1;
  return n;
}

}  // namespace

TEST_F(MixerTest, APlayingTrackIsAudibleOnBothChannels) {
  auto src = source(gameAudio().backgroundTracks[0], true);
  src->Play();
  const auto out = render(mixer, mixer.sampleRate / 2);
  std::vector<float> right(out.size() / 2);
  for (size_t i = 0; i < right.size(); ++i) right[i] = out[2 * i + 1];
  EXPECT_GT(rmsOf(left(out)), 0.01f);
  EXPECT_GT(rmsOf(right), 0.01f);
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(MixerTest, ListenerVolumeZeroIsSilentButTimeGoesOn) {
  auto src = source(constantClip(4800, 0.5f));
  src->Play();
  mixer.listenerVolume = 0;
  EXPECT_EQ(maxAbs(render(mixer, 2400)), 0.f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.05, 1e-9);

  // Unmuting resumes where the muted clip has got to, and it still ends on schedule.
  mixer.listenerVolume = 1;
  const auto out = render(mixer, 4800);
  EXPECT_EQ(soundingFrames(out), 2400);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(MixerTest, PitchAndClipRateSetHowLongAClipLasts) {
  struct Case {
    double pitch;
    int clipRate;
    int expectedFrames;
  };
  const Case cases[] = {
      {1.0, 48000, 3000},  // same rate, no resampling
      {1.5, 48000, 2000},  // the perfect-burst pitch: two thirds of the time
      {0.5, 48000, 6000},
      {1.0, 24000, 6000},  // a clip at half the output rate lasts twice as many output frames
      {1.5, 22050, 4354},  // both at once: 3000 / (22050 / 48000 × 1.5), rounded up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " clip rate " << c.clipRate);
    auto src = source(constantClip(3000, 0.5f, c.clipRate));
    src->pitch = static_cast<float>(c.pitch);
    src->Play();
    const auto out = render(mixer, 8000);
    EXPECT_NEAR(soundingFrames(out), c.expectedFrames, 1);
    EXPECT_FALSE(src->isPlaying());
  }
}

TEST_F(MixerTest, HigherPitchSoundsHigher) {
  // A 440 Hz tone at pitch 1.5 comes out at 660 Hz: count zero crossings over 0.2 s.
  std::vector<float> s(48000);
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * static_cast<float>(std::sin(6.283185307179586 * 440 * i / 48000.0));
  auto src = source(makeClip(std::move(s)));
  src->pitch = 1.5f;
  src->Play();
  const auto l = left(render(mixer, 9600));
  int crossings = 0;
  for (size_t i = 1; i < l.size(); ++i)
    if ((l[i - 1] < 0) != (l[i] < 0)) ++crossings;
  EXPECT_NEAR(crossings / 2.0 / 0.2, 660.0, 6.0);
}

TEST_F(MixerTest, LoopingRunsPastTheEndWithoutAJumpAtTheSeam) {
  // A cosine of whole periods: it is at its peak where the clip ends and starts again, so a wrap
  // that skips, repeats or fades a sample shows as a step much larger than the wave's own.
  for (double pitch : {1.0, 1.5, 0.7}) {
    SCOPED_TRACE(::testing::Message() << "pitch " << pitch);
    auto clip = cosineClip(4800, 48);
    auto src = source(clip, true);
    src->pitch = static_cast<float>(pitch);
    src->Play();
    const int frames = 3 * 4800 + 777;
    const auto out = left(render(mixer, frames));
    EXPECT_TRUE(src->isPlaying());
    // Each wrap keeps the fraction of a frame it ran over, so looping never drifts.
    EXPECT_NEAR(src->time(), std::fmod(frames * static_cast<double>(src->pitch), 4800.0) / 48000.0, 1e-9);
    EXPECT_LE(maxStep(out), maxStep(clip->values()) * pitch * 1.01 + 1e-6);
    EXPECT_GT(maxAbs(std::vector<float>(out.end() - 100, out.end())), 0.4f);
    src->Stop();  // the next pitch plays alone
  }
}

TEST_F(MixerTest, PlayRestartsAPlayingSourceAndANewClipStopsTheOld) {
  std::vector<float> ramp(4000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.5f * static_cast<float>(i) / 4000.f;
  const auto clip = makeClip(ramp);
  auto src = source(clip);
  src->Play();
  render(mixer, 1000);
  EXPECT_NEAR(src->time(), 1000 / 48000.0, 1e-9);

  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.0);
  const auto l = left(render(mixer, 10));
  EXPECT_EQ(l[0], clip->at(0));
  EXPECT_EQ(l[5], clip->at(5));

  // Swapping the clip without Play() silences the old one, as the next Play() would replace it.
  src->clip = constantClip(100, 0.3f);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(maxAbs(render(mixer, 100)), 0.f);
  src->Play();
  EXPECT_NEAR(left(render(mixer, 1))[0], 0.3f, kPcmStep);
}

TEST_F(MixerTest, ADeactivatedSourceStopsAndStaysSilent) {
  auto src = source(constantClip(48000, 0.5f), true);
  src->playOnAwake = true;
  src->Play();
  render(mixer, 100);
  src->gameObject()->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(maxAbs(render(mixer, 100)), 0.f);
  src->Play();  // refused while inactive
  EXPECT_FALSE(src->isPlaying());

  src->gameObject()->SetActive(true);  // play-on-awake starts it again
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.0);
}

TEST_F(MixerTest, VolumeStereoAndTheCeiling) {
  auto quiet = source(constantClip(1000, 0.5f));
  quiet->volume = 0.5f;
  quiet->Play();
  auto out = render(mixer, 10);
  EXPECT_NEAR(out[0], 0.25f, kPcmStep);  // below the knee the mix is the clip's own samples
  EXPECT_NEAR(out[1], 0.25f, kPcmStep);
  quiet->Stop();

  auto stereo = source(makeClip({0.3f, -0.2f, 0.3f, -0.2f}, 48000, 2));
  stereo->Play();
  out = render(mixer, 2);
  EXPECT_NEAR(out[0], 0.3f, kPcmStep);
  EXPECT_NEAR(out[1], -0.2f, kPcmStep);

  // Ten loud sources add up to 5, which is held at the -1 dBFS ceiling rather than wrapped.
  std::vector<AudioSource*> crowd;
  for (int i = 0; i < 10; ++i) {
    crowd.push_back(source(constantClip(1000, 0.5f)));
    crowd.back()->Play();
  }
  out = render(mixer, 10);
  EXPECT_LE(out[0], 0.891f);
  EXPECT_GT(out[0], 0.88f);
}

TEST_F(MixerTest, OneShotsLayerAndStopWithTheSource) {
  auto src = source(nullptr);
  auto blip = constantClip(100, 0.2f);
  src->PlayOneShot(blip);
  src->PlayOneShot(blip, 0.5f);
  EXPECT_FALSE(src->isPlaying());  // one-shots are not the source's clip
  EXPECT_EQ(mixer.playingCount(), 1);
  auto out = render(mixer, 200);
  EXPECT_NEAR(out[0], 0.3f, 2 * kPcmStep);
  EXPECT_EQ(soundingFrames(out), 100);
  EXPECT_EQ(mixer.playingCount(), 0);

  src->PlayOneShot(blip);
  src->Stop();
  EXPECT_EQ(maxAbs(render(mixer, 10)), 0.f);
}

TEST_F(MixerTest, SourcesAndMixerCanGoInEitherOrder) {
  auto* src = source(constantClip(100, 0.5f));
  src->Play();
  EXPECT_EQ(mixer.sourceCount(), 1u);
  rig.scene.Destroy(src->gameObject());
  rig.frames(1);
  EXPECT_EQ(mixer.sourceCount(), 0u);
  EXPECT_EQ(maxAbs(render(mixer, 10)), 0.f);

  // A mixer that goes before its scene releases the sources, which then leave nothing behind.
  auto early = std::make_unique<Mixer>();
  Device device;
  auto scene = std::make_unique<Scene>(device, *early, 1);
  auto* orphan = scene->CreateObject("orphan")->AddComponent<AudioSource>();
  orphan->clip = constantClip(100, 0.5f);
  orphan->Play();
  EXPECT_EQ(orphan->mixer(), early.get());
  early.reset();
  EXPECT_EQ(orphan->mixer(), nullptr);
  scene.reset();
}
