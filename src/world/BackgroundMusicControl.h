// Chooses the background track: one per world of five levels, and a random pick between two
// tracks in the endless levels. Plays through the audio source on its own object.
#pragma once

#include "platform/audio/lazy_clips.h"
#include "platform/scene/behaviour.h"

class BackgroundMusicControl : public platform::Cloneable<BackgroundMusicControl, platform::Behaviour> {
 public:
  platform::LazyClips BackgroundTracks;  // at least 8, by world; each made when it first plays

  // Sets and restarts the current level's track, even when that track is already playing.
  void SetBackgrounMusic();
};
