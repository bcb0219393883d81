// Saves a clip as a 16-bit PCM WAV file, to listen to the generated sounds outside the game.
#pragma once
#include <string>

#include "platform/audio/audio_clip.h"

// False when the file cannot be written or the clip is empty.
bool writeWav(const platform::AudioClip& clip, const std::string& path);
