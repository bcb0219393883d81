// The game's sound effects, each synthesised in a few milliseconds: jelly splats, the star
// chime, the level-complete jingle, the explosion and the button click. Mono at `sampleRate`;
// deterministic.
#pragma once
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"

// A wet splat; `seed` varies its droplets, `pitch` scales it, `level` is its peak.
platform::AudioClipRef makeSplat(const std::string& name, int sampleRate, uint32_t seed, double pitch, float level);
platform::AudioClipRef makeStar(int sampleRate);
platform::AudioClipRef makeLevelComplete(int sampleRate);
platform::AudioClipRef makeExplosion(int sampleRate);
platform::AudioClipRef makeButtonClick(int sampleRate);
