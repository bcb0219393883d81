// The game's synthesised sounds: what the rest of the game relies on (counts, lengths, levels) and
// what makes them usable as loops (clean seams).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "../support/scratch_dir.h"
#include "audio_test_support.h"
#include "content/audio/wav_writer.h"
#include "platform/audio/audio_source.h"
#include "platform/testing/headless_rig.h"

using namespace platform;
using namespace audio_test;

namespace {

std::vector<AudioClipRef> effects(const GameAudio& a) {
  std::vector<AudioClipRef> all;
  for (const LazyClips* shelf : {&a.splashClips, &a.cues})
    for (size_t i = 0; i < shelf->size(); ++i) all.push_back((*shelf)[i]);
  return all;
}

std::vector<AudioClipRef> tracks(const GameAudio& a) {
  std::vector<AudioClipRef> all;
  for (size_t i = 0; i < a.backgroundTracks.size(); ++i) all.push_back(a.backgroundTracks[i]);
  return all;
}

bool allFiniteWithinFullScale(const AudioClip& c) {
  for (float x : c.values())
    if (!std::isfinite(x) || std::fabs(x) > 1.f) return false;
  return true;
}

// How bright a stretch of sound is: the power of its sample-to-sample steps against its own power,
// which grows with the square of its (power-weighted) frequency whatever the mixture.
double brightness(const AudioClip& c, double from, double to) {
  const auto a = static_cast<size_t>(from * c.sampleRate), b = static_cast<size_t>(to * c.sampleRate);
  const std::vector<float> s = c.values();
  double steps = 0, power = 0;
  for (size_t i = a + 1; i < b && i < s.size(); ++i) {
    const double d = s[i] - s[i - 1];
    steps += d * d;
    power += static_cast<double>(s[i]) * s[i];
  }
  return power > 0 ? std::sqrt(steps / power) : 0;
}

}  // namespace

TEST(GameAudio, EightLoopingTracksAndTheEffects) {
  const GameAudio& a = gameAudio();
  ASSERT_EQ(a.backgroundTracks.size(), 8u);
  ASSERT_GE(a.splashClips.size(), 4u);
  std::set<std::string> names;
  for (const auto& t : tracks(a)) {
    ASSERT_NE(t, nullptr);
    SCOPED_TRACE(t->name);
    names.insert(t->name);
    EXPECT_EQ(t->channels, 1);
    EXPECT_EQ(t->sampleRate, 22050);
    EXPECT_GE(t->length(), 24.0);  // three sections of 8 to 16 s each
    EXPECT_LE(t->length(), 48.0);
    EXPECT_TRUE(allFiniteWithinFullScale(*t));
    // The middle section carries a tune of its own: it is not the first one played again.
    const std::vector<float> v = t->values();
    const size_t third = v.size() / 3;
    std::vector<float> first(v.begin(), v.begin() + long(third)), diff(third);
    for (size_t i = 0; i < third; ++i) diff[i] = v[i + third] - v[i];
    EXPECT_GT(rmsOf(diff), 0.3f * rmsOf(first));
  }
  EXPECT_EQ(names.size(), 8u);
  for (const auto& e : effects(a)) {
    ASSERT_NE(e, nullptr);
    SCOPED_TRACE(e->name);
    EXPECT_GT(e->length(), 0.02);
    EXPECT_LT(e->length(), 2.5);
    EXPECT_GT(maxAbs(e->values()), 0.3f);
    EXPECT_TRUE(allFiniteWithinFullScale(*e));
    // One-off sounds start and end at silence: no click when they begin or are cut off.
    EXPECT_LT(std::fabs(e->at(0)), 1e-3f);
    EXPECT_LT(std::fabs(e->at(e->samples.size() - 1)), 1e-3f);
  }
}

TEST(GameAudio, TrackSeamsAreNoLouderThanTheMusic) {
  // The step from the last sample back to the first must look like any other step of the track.
  for (const auto& t : tracks(gameAudio())) {
    SCOPED_TRACE(t->name);
    const std::vector<float> s = t->values();
    double sum = 0;
    for (size_t i = 1; i < s.size(); ++i) sum += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    const double rmsStep = std::sqrt(sum / static_cast<double>(s.size() - 1));
    EXPECT_LE(std::fabs(s.back() - s.front()), rmsStep);
    // And the music does not fade out before the seam: the loop keeps its energy over the join.
    const size_t tail = static_cast<size_t>(0.25 * t->sampleRate);
    EXPECT_GT(rmsOf(std::vector<float>(s.end() - static_cast<long>(tail), s.end())), 0.2f * rmsOf(s));
    EXPECT_GT(rmsOf(std::vector<float>(s.begin(), s.begin() + static_cast<long>(tail))), 0.2f * rmsOf(s));
  }
}

TEST(GameAudio, LoopingATrackThroughTheMixerHasNoClickAtTheSeam) {
  const AudioClipRef track = gameAudio().backgroundTracks[3];
  HeadlessRig rig;
  Mixer& mixer = rig.mixer;
  AudioSource& src = *rig.scene.CreateObject("source")->AddComponent<AudioSource>();
  src.clip = track;
  src.loop = true;
  src.Play();
  const double outPerClip = static_cast<double>(mixer.sampleRate) / track->sampleRate;
  const int seam = static_cast<int>(track->frames() * outPerClip);
  render(mixer, seam - 2400);
  const auto around = left(render(mixer, 4800));  // 50 ms either side of the join
  EXPECT_TRUE(src.isPlaying());
  const std::vector<float> before(around.begin(), around.begin() + 2300);
  const std::vector<float> across(around.begin() + 2300, around.begin() + 2500);
  EXPECT_LE(maxStep(across), 1.5f * maxStep(before) + 1e-4f);
}

TEST(GameAudio, MusicSitsUnderTheEffects) {
  const GameAudio& a = gameAudio();
  float loudestTrack = 0, quietestSplash = 1;
  for (const auto& t : tracks(a)) loudestTrack = std::max(loudestTrack, rmsOf(t->values()));
  for (size_t i = 0; i < a.splashClips.size(); ++i) {
    const AudioClipRef s = a.splashClips[i];
    // Loudness while it sounds: the first 150 ms.
    const std::vector<float> all = s->values();
    std::vector<float> body(all.begin(), all.begin() + static_cast<long>(0.15 * s->sampleRate));
    quietestSplash = std::min(quietestSplash, rmsOf(body));
  }
  EXPECT_LT(loudestTrack, quietestSplash);
  // Mastered with its peaks rounded under 0.8; a splash on top is the mixer's ceiling's to hold
  // (measured in the loudness tests).
  for (const auto& t : tracks(a)) EXPECT_LE(maxAbs(t->values()), 0.8f) << t->name;
}

TEST(GameAudio, SplatsFallAndTheStarRises) {
  const GameAudio& a = gameAudio();
  for (size_t i = 0; i < a.splashClips.size(); ++i) {
    const AudioClipRef s = a.splashClips[i];
    SCOPED_TRACE(s->name);
    EXPECT_GT(brightness(*s, 0.0, 0.04), 1.5 * brightness(*s, 0.1, 0.25));
  }
  const AudioClipRef star = a.cue(GameAudio::kStar).get();
  EXPECT_GT(brightness(*star, 0.2, 0.5), 1.2 * brightness(*star, 0.0, 0.05));
}

TEST(GameAudio, SameRateSameSoundsAndOtherRatesKeepTheirLength) {
  const GameAudio x = makeGameAudio(8000), y = makeGameAudio(8000);
  const GameAudio& ref = gameAudio();
  for (size_t i = 0; i < x.backgroundTracks.size(); ++i) {
    SCOPED_TRACE(x.backgroundTracks[i]->name);
    EXPECT_EQ(x.backgroundTracks[i]->samples, y.backgroundTracks[i]->samples);
    EXPECT_EQ(x.backgroundTracks[i]->sampleRate, 8000);
    EXPECT_NEAR(x.backgroundTracks[i]->length(), ref.backgroundTracks[i]->length(), 1e-3);
    EXPECT_TRUE(allFiniteWithinFullScale(*x.backgroundTracks[i]));
  }
  for (const auto& e : effects(x)) EXPECT_TRUE(allFiniteWithinFullScale(*e)) << e->name;
  EXPECT_EQ(x.splashClips[0]->samples, y.splashClips[0]->samples);
}

TEST(WavWriter, WritesA16BitPcmFileThatReadsBack) {
  const AudioClipRef clip = makeClip({0.f, 0.5f, -0.5f, 1.f, -1.f, 2.f}, 22050, 2);  // 2.0 is clamped
  ScratchDir scratch("wav");
  const std::string path = scratch / "clip.wav";
  ASSERT_TRUE(writeWav(*clip, path));
  std::ifstream f(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_EQ(b.size(), 44u + 12u);
  auto u16 = [&](size_t at) { return static_cast<unsigned>(b[at] | (b[at + 1] << 8)); };
  auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(u32(4), 36u + 12u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1u);      // PCM
  EXPECT_EQ(u16(22), 2u);      // channels
  EXPECT_EQ(u32(24), 22050u);  // rate
  EXPECT_EQ(u32(28), 22050u * 4);
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(u32(40), 12u);
  const int expected[6] = {0, 16384, -16384, 32767, -32767, 32767};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(static_cast<int16_t>(u16(44 + 2 * i)), expected[i], 1) << i;

  EXPECT_FALSE(writeWav(*clip, "/nonexistent-dir/x.wav"));
  EXPECT_FALSE(writeWav(AudioClip{}, scratch / "empty.wav"));
}

TEST(GameAudio, ATrackIsSynthesisedWhenFirstAskedForAndSharedByCopies) {
  const GameAudio a = makeGameAudio(8000);
  for (size_t i = 0; i < a.backgroundTracks.size(); ++i) EXPECT_FALSE(a.backgroundTracks.made(i)) << i;
  const LazyClips copy = a.backgroundTracks;  // as a cloned music object holds it
  const AudioClipRef third = copy[2];
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(a.backgroundTracks.made(2));
  EXPECT_EQ(a.backgroundTracks[2], third);
  EXPECT_FALSE(a.backgroundTracks.made(1));
  EXPECT_FALSE(a.backgroundTracks.made(3));
  EXPECT_EQ(copy[a.backgroundTracks.size()], nullptr);
}

TEST(GameAudio, ATrackMadeAheadIsTheTrackMadeInPlaceAndIsMadeAheadOnlyWhenAskedTo) {
  const GameAudio inPlace = makeGameAudio(8000), ahead = makeGameAudio(8000);
  inPlace.backgroundTracks.prepare(2);  // working ahead is off: nothing starts
  EXPECT_FALSE(inPlace.backgroundTracks.preparing(2));
  EXPECT_FALSE(inPlace.backgroundTracks.made(2));
  LazyClips tracks = ahead.backgroundTracks;
  tracks.workAhead(true);
  tracks.prepare(2);
  EXPECT_TRUE(tracks.preparing(2) || tracks.made(2));
  const AudioClipRef a = inPlace.backgroundTracks.ready(2);  // off: made now
  ASSERT_NE(a, nullptr);
  const AudioClipRef b = ahead.backgroundTracks[2];
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->samples, b->samples);
  EXPECT_EQ(tracks.ready(2), b);
}
