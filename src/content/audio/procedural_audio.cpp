#include "content/audio/procedural_audio.h"

#include <string>

#include "content/audio/effects.h"
#include "content/audio/music.h"

namespace {

struct SplatVariant {
  uint32_t seed;
  double pitch;
  float level;
};
constexpr SplatVariant kSplats[] = {{1, 1.0, 0.8f}, {2, 0.85, 0.8f}, {3, 1.15, 0.75f}, {4, 0.95, 0.8f}, {5, 1.25, 0.72f}};
constexpr size_t kSplatCount = sizeof kSplats / sizeof kSplats[0];

platform::AudioClipRef makeEffect(size_t index, int sampleRate) {
  if (index < kSplatCount) {
    const SplatVariant& v = kSplats[index];
    return makeSplat("splash_" + std::to_string(index + 1), sampleRate, v.seed, v.pitch, v.level);
  }
  switch (index - kSplatCount) {
    case GameAudio::kStar: return makeStar(sampleRate);
    case GameAudio::kLevelComplete: return makeLevelComplete(sampleRate);
    case GameAudio::kExplosion: return makeExplosion(sampleRate);
    default: return makeButtonClick(sampleRate);
  }
}

}  // namespace

GameAudio makeGameAudio(int sampleRate) {
  GameAudio a;
  a.backgroundTracks =
      platform::LazyClips(kMusicTrackCount, [sampleRate](size_t i) { return makeMusicTrack(i, sampleRate); });
  a.splashClips = platform::LazyClips(kSplatCount, [sampleRate](size_t i) { return makeEffect(i, sampleRate); });
  a.cues = platform::LazyClips(GameAudio::kCueCount,
                               [sampleRate](size_t i) { return makeEffect(kSplatCount + i, sampleRate); });
  // Where there are threads, start-up waits for the effects, each made on its own: side by side
  // they take the time of the longest. Without, none is made ahead: one after another they would
  // hold up the first frame, and no sound can play before the player's first tap anyway.
  for (platform::LazyClips* effects : {&a.splashClips, &a.cues}) {
    effects->workAhead(true);
    for (size_t i = 0; i < effects->size(); ++i) effects->prepare(i);
  }
  for (const platform::LazyClips* effects : {&a.splashClips, &a.cues})
    for (size_t i = 0; i < effects->size(); ++i)
      if (effects->preparing(i)) (*effects)[i];
  return a;
}

void GameAudio::makeEffectsLater() const {
  for (const platform::LazyClips* effects : {&splashClips, &cues})
    for (size_t i = 0; i < effects->size(); ++i) effects->ready(i);
}
