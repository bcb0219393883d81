// Chooses the background track: one per world of five levels, and a random pick between two
// tracks in the endless levels. Plays through the audio source on its own object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/lazy_clips.h"
#include "platform/scene/behaviour.h"

class BackgroundMusicControl : public platform::Cloneable<BackgroundMusicControl, platform::Behaviour> {
 public:
  platform::LazyClips BackgroundTracks;  // at least 8, by world; each made when it first plays

  // Sets and restarts the current level's track, even when that track is already playing. A
  // track still being made ahead starts once it is ready: the frame does not wait for it.
  void SetBackgrounMusic();
  void Update() override;
  // Starts making ahead (where the tracks allow it) what `level` may play, so that its first
  // frame does not wait for it.
  void PrepareFor(int32_t level) const { PrepareTracks(BackgroundTracks, level); }

  // The tracks `level` may play: its world's, or either endless one.
  static std::vector<size_t> TracksFor(int32_t level);
  static void PrepareTracks(const platform::LazyClips& tracks, int32_t level);

 private:
  void play(size_t index);
  std::optional<size_t> waitingFor_;
};
