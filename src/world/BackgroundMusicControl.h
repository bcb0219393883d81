// Chooses the background track: one per world of five levels, and a random pick between two
// tracks in the endless levels. Plays through the audio source on its own object.
#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"

class BackgroundMusicControl : public platform::Cloneable<BackgroundMusicControl, platform::Behaviour> {
 public:
  std::vector<std::shared_ptr<const platform::AudioClip>> BackgroundTracks;  // at least 8, by world

  // Sets and restarts the current level's track, even when that track is already playing.
  void SetBackgrounMusic();
};
