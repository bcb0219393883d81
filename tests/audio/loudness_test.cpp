// The mix as a player hears it, measured the way broadcast loudness is (K-weighted, gated,
// 400 ms blocks): each world's music through its source at about -16 LUFS, a splash above it,
// and nothing past -1 dBFS even when every effect lands at once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio_test_support.h"
#include "content/world/world_content.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/testing/headless_rig.h"

using namespace platform;
using namespace audio_test;

namespace {

constexpr int kRate = 48000;

// One biquad, direct form I.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Integrated loudness (LUFS) of interleaved stereo at 48 kHz; `blocks` receives each gated
// block's loudness when asked for.
double integratedLufs(const std::vector<float>& stereo, std::vector<double>* blocks = nullptr) {
  std::vector<double> power[2];
  for (int ch = 0; ch < 2; ++ch) {
    Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
    Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    for (size_t i = static_cast<size_t>(ch); i < stereo.size(); i += 2) {
      const double y = highPass.run(shelf.run(stereo[i]));
      power[ch].push_back(y * y);
    }
  }
  const size_t block = kRate * 4 / 10, hop = block / 4;
  std::vector<double> loud;
  for (size_t start = 0; start + block <= power[0].size(); start += hop) {
    double sum = 0;
    for (int ch = 0; ch < 2; ++ch)
      for (size_t i = start; i < start + block; ++i) sum += power[ch][i];
    loud.push_back(-0.691 + 10 * std::log10(sum / double(block) + 1e-30));
  }
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double l : loud)
      if (l > gate) { sum += std::pow(10.0, (l + 0.691) / 10); ++n; }
    return n ? -0.691 + 10 * std::log10(sum / n) : -100.0;
  };
  const double relative = gatedMean(-70) - 10;
  if (blocks) *blocks = loud;
  return gatedMean(relative);
}

// Sources on objects of their own, joining the rig's mixer; no frame runs, so only render()
// moves time on.
class Loudness : public ::testing::Test {
 protected:
  void SetUp() override { mixer.sampleRate = kRate; }
  AudioSource* play(AudioClipRef clip, float volume, bool loop) {
    auto* s = rig.scene.CreateObject("source")->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->volume = volume;
    s->loop = loop;
    if (s->clip) s->Play();
    return s;
  }
  HeadlessRig rig;
  Mixer& mixer = rig.mixer;
};

TEST_F(Loudness, EveryWorldsMusicSitsNearMinusSixteenWithPeaksUnderMinusOne) {
  const GameAudio& a = gameAudio();
  for (size_t i = 0; i < a.backgroundTracks.size(); ++i) {
    SCOPED_TRACE(i);
    AudioSource* music = play(a.backgroundTracks[i], kMusicVolume, true);
    const std::vector<float> out = render(mixer, kRate * 20);
    const double lufs = integratedLufs(out);
    EXPECT_NEAR(lufs, -16.0, 2.0);
    EXPECT_LT(20 * std::log10(maxAbs(out)), -1.0);
    music->Stop();
  }
}

TEST_F(Loudness, ASplashStandsAboveTheMusicAndAPileOfEffectsNeverPassesTheCeiling) {
  const GameAudio& a = gameAudio();
  play(a.backgroundTracks[0], kMusicVolume, true);
  std::vector<double> musicBlocks;
  const double music = integratedLufs(render(mixer, kRate * 4), &musicBlocks);

  // The ball's source plays splashes at its own volume (0.9): the burst must read over the track.
  AudioSource* ball = play(nullptr, 0.9f, false);
  ball->PlayOneShot(a.splashClips[0]);
  std::vector<double> splashBlocks;
  integratedLufs(render(mixer, kRate / 2), &splashBlocks);
  ASSERT_FALSE(splashBlocks.empty());
  EXPECT_GT(splashBlocks.front(), music + 3) << "a splash is heard over the music";

  // Every effect at once, twice over, on top of the music: turned down, never clipped.
  for (int k = 0; k < 2; ++k)
    for (const AudioClipRef& c : {a.splashClips[0], a.splashClips[1], a.cues[GameAudio::kExplosion],
                                    a.cues[GameAudio::kLevelComplete], a.cues[GameAudio::kStar]})
      ball->PlayOneShot(c);
  const std::vector<float> pile = render(mixer, kRate);
  EXPECT_LE(maxAbs(pile), 0.891f);
  EXPECT_GT(maxAbs(pile), 0.5f) << "the pile is still loud";
}

}  // namespace
