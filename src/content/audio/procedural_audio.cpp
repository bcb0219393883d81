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
// After the splats: the star, the jingle, the explosion and the click.
constexpr size_t kEffectCount = kSplatCount + 4;

platform::AudioClipRef makeEffect(size_t index, int sampleRate) {
  if (index < kSplatCount) {
    const SplatVariant& v = kSplats[index];
    return makeSplat("splash_" + std::to_string(index + 1), sampleRate, v.seed, v.pitch, v.level);
  }
  switch (index - kSplatCount) {
    case 0: return makeStar(sampleRate);
    case 1: return makeLevelComplete(sampleRate);
    case 2: return makeExplosion(sampleRate);
    default: return makeButtonClick(sampleRate);
  }
}

}  // namespace

GameAudio makeGameAudio(int sampleRate) {
  GameAudio a;
  a.backgroundTracks =
      platform::LazyClips(kMusicTrackCount, [sampleRate](size_t i) { return makeMusicTrack(i, sampleRate); });

  // Start-up waits for the effects, and each is made on its own: side by side they take the
  // time of the longest (one after another where there are no threads).
  platform::LazyClips effects(kEffectCount, [sampleRate](size_t i) { return makeEffect(i, sampleRate); });
  effects.workAhead(true);
  for (size_t i = 0; i < kEffectCount; ++i) effects.prepare(i);
  for (size_t i = 0; i < kSplatCount; ++i) a.splashClips.push_back(effects[i]);
  a.star = effects[kSplatCount];
  a.levelComplete = effects[kSplatCount + 1];
  a.explosion = effects[kSplatCount + 2];
  a.buttonClick = effects[kSplatCount + 3];
  return a;
}
