/*
 * Picks the music track for the current level and starts it as soon as its clip is ready.
 * SetBackgrounMusic notes the choice in waitingFor_ and tries to play it at once; if the clip is
 * not there yet, Update tries again each frame until play succeeds and clears the note.
 */
#include "world/BackgroundMusicControl.h"

#include <string>

#include "levelflow/GlobalVariables.h"
#include "platform/audio/audio_source.h"
#include "platform/core/event_sink.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace {

constexpr int32_t kLevelsPerWorld = 5;
constexpr int32_t kWorldLevels = 40;  // above: the endless levels
constexpr int kEndlessFirst = 5, kEndlessEnd = 7;

bool inWorlds(int32_t level) { return level >= 1 && level <= kWorldLevels; }
// Levels 1 to 5 give track 0, 6 to 10 give 1, and 36 to 40 give 7. Callers check inWorlds first,
// which keeps the index in that range.
size_t worldTrack(int32_t level) { return static_cast<size_t>((level - 1) / kLevelsPerWorld); }

}  // namespace

// Lists every track SetBackgrounMusic could choose for the level, so that both endless candidates,
// 5 and 6, are prepared before one is drawn. The two must stay in step.
std::vector<size_t> BackgroundMusicControl::TracksFor(int32_t level) {
  if (inWorlds(level)) return {worldTrack(level)};
  std::vector<size_t> either;
  for (int i = kEndlessFirst; i < kEndlessEnd; ++i) either.push_back(static_cast<size_t>(i));
  return either;
}

void BackgroundMusicControl::PrepareTracks(const platform::LazyClips& tracks, int32_t level) {
  for (size_t index : TracksFor(level)) tracks.prepare(index);
}

void BackgroundMusicControl::SetBackgrounMusic() {
  int32_t L = GlobalVariables::level;
  size_t index;
  if (inWorlds(L))
    index = worldTrack(L);
  else
    index = static_cast<size_t>(scene().random().range(kEndlessFirst, kEndlessEnd));
  // Set before play, which clears it on success; the other way round, Update would start the track
  // a second time.
  waitingFor_ = index;
  play(index);
  platform::events().emit("\"ev\":\"music\",\"track\":" + std::to_string(index));
}

void BackgroundMusicControl::Update() {
  if (waitingFor_) play(*waitingFor_);
}

void BackgroundMusicControl::play(size_t index) {
  auto* source = gameObject()->GetComponent<platform::AudioSource>();
  source->clip = BackgroundTracks.ready(index);
  if (!source->clip) return;  // silence until it is
  source->Play();
  waitingFor_.reset();
}
