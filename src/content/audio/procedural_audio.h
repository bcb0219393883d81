// The game's sounds and music, synthesised at start-up: one looping background track per world,
// the jelly splats, the star chime, the level-complete jingle, the explosion and the button click.
#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

struct GameAudio {
  std::vector<std::shared_ptr<const platform::AudioClip>> backgroundTracks;  // 8, one per world, each loops
  std::vector<std::shared_ptr<const platform::AudioClip>> splashClips;       // wet jelly splats, picked at random
  std::shared_ptr<const platform::AudioClip> star;
  std::shared_ptr<const platform::AudioClip> levelComplete;
  std::shared_ptr<const platform::AudioClip> explosion;
  std::shared_ptr<const platform::AudioClip> buttonClick;
};

// Builds every clip, mono at `sampleRate`. Deterministic: the same rate gives the same samples.
GameAudio makeGameAudio(int sampleRate = 22050);
