// The game's sounds and music: one looping background track per world, synthesised when it first
// plays, and the effects (jelly splats, the star chime, the level-complete jingle, the explosion
// and the button click), synthesised at start-up.
#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/lazy_clips.h"

struct GameAudio {
  platform::LazyClips backgroundTracks;  // 8, one per world, each loops
  std::vector<std::shared_ptr<const platform::AudioClip>> splashClips;       // wet jelly splats, picked at random
  std::shared_ptr<const platform::AudioClip> star;
  std::shared_ptr<const platform::AudioClip> levelComplete;
  std::shared_ptr<const platform::AudioClip> explosion;
  std::shared_ptr<const platform::AudioClip> buttonClick;
};

// Builds every effect and the list of tracks, mono at `sampleRate`. Deterministic: the same rate
// gives the same samples.
GameAudio makeGameAudio(int sampleRate = 22050);
