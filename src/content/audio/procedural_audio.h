// The game's sounds and music: one looping background track per world, synthesised when it first
// plays, and the effects (jelly splats, the star chime, the level-complete jingle, the explosion
// and the button click): synthesised at start-up where there are threads to make them side by
// side; in a browser without threads, in tasks of their own after the first frame (or when one is
// first played, if that comes sooner).
#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/audio/lazy_clips.h"

struct GameAudio {
  platform::LazyClips backgroundTracks;  // 8, one per world, each loops
  platform::LazyClips splashClips;  // wet jelly splats, picked at random
  enum Cue : size_t { kStar, kLevelComplete, kExplosion, kButtonClick, kCueCount };
  platform::LazyClips cues;  // by Cue

  platform::LazyClip cue(Cue c) const { return {cues, c}; }
  // Every effect not made yet is made in a later task of the browser's (one each), or on a worker
  // where there are threads: for after the first frame, which must not wait for them.
  void makeEffectsLater() const;
};

// Builds every effect and the list of tracks, mono at `sampleRate`. Deterministic: the same rate
// gives the same samples.
GameAudio makeGameAudio(int sampleRate = 22050);
