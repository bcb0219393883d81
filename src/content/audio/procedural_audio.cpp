#include "content/audio/procedural_audio.h"

#include <string>

#include "content/audio/effects.h"
#include "content/audio/music.h"

GameAudio makeGameAudio(int sampleRate) {
  GameAudio a;
  a.backgroundTracks =
      platform::LazyClips(kMusicTrackCount, [sampleRate](size_t i) { return makeMusicTrack(i, sampleRate); });

  struct SplatVariant {
    uint32_t seed;
    double pitch;
    float level;
  };
  constexpr SplatVariant kSplats[] = {{1, 1.0, 0.8f}, {2, 0.85, 0.8f}, {3, 1.15, 0.75f}, {4, 0.95, 0.8f}, {5, 1.25, 0.72f}};
  int i = 0;
  for (const SplatVariant& v : kSplats)
    a.splashClips.push_back(makeSplat("splash_" + std::to_string(++i), sampleRate, v.seed, v.pitch, v.level));

  a.star = makeStar(sampleRate);
  a.levelComplete = makeLevelComplete(sampleRate);
  a.explosion = makeExplosion(sampleRate);
  a.buttonClick = makeButtonClick(sampleRate);
  return a;
}
