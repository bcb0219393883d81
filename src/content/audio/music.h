// The background music: one looping track per world, synthesised from a plan of scale, tempo,
// voices and seed. Each track is made on its own, so only the tracks that play need making.
#pragma once
#include <cstddef>

#include "platform/audio/audio_clip.h"

constexpr size_t kMusicTrackCount = 8;

// Track `index` (< kMusicTrackCount), mono at `sampleRate`. Deterministic: the same rate gives
// the same samples.
platform::AudioClipRef makeMusicTrack(size_t index, int sampleRate);
