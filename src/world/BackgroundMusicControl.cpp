#include "world/BackgroundMusicControl.h"

#include <string>

#include "levelflow/GlobalVariables.h"
#include "platform/audio/audio_source.h"
#include "platform/core/event_sink.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

void BackgroundMusicControl::SetBackgrounMusic() {
  int32_t L = GlobalVariables::level;
  size_t index;
  if (L >= 1 && L <= 40)
    index = static_cast<size_t>((L - 1) / 5);
  else
    index = static_cast<size_t>(scene().random().range(5, 7));
  auto* source = gameObject()->GetComponent<platform::AudioSource>();
  source->clip = BackgroundTracks[index];
  source->Play();
  platform::events().emit("\"ev\":\"music\",\"track\":" + std::to_string(index));
}
