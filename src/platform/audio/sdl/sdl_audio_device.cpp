#include "platform/audio/sdl/sdl_audio_device.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/audio/mixer.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/log.h"

namespace platform {

namespace {
// Enough to ride over a slow frame at 30 fps, short enough that a splash still feels like the tap.
constexpr double kQueueAheadSeconds = 0.080;
constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));
}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::open(int sampleRate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log().line(std::string("Audio: no sound device (") + SDL_GetError() + "), playing silently");
    return std::make_unique<NullAudioDevice>();
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main loop
  // No allowed changes: SDL converts to whatever the card really wants behind the queue.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id == 0) {
    log().line(std::string("Audio: no sound device (") + SDL_GetError() + "), playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudioDevice>();
  }
  SDL_PauseAudioDevice(id, 0);
  return std::unique_ptr<AudioDevice>(new SdlAudioDevice(id, sampleRate));
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioDevice::queuedSeconds() const {
  const Uint32 wholeFrames = SDL_GetQueuedAudioSize(id_) / kBytesPerFrame;
  return static_cast<double>(wholeFrames) / sampleRate_;
}

void SdlAudioDevice::pump(Mixer& mixer, double /*elapsedSeconds*/) {
  const int target = static_cast<int>(kQueueAheadSeconds * sampleRate_);
  const int queued = static_cast<int>(SDL_GetQueuedAudioSize(id_) / kBytesPerFrame);
  const int frames = target - queued;
  if (frames <= 0) return;
  if (scratch_.size() < 2 * static_cast<size_t>(frames)) scratch_.resize(2 * static_cast<size_t>(frames));
  mixer.render(scratch_.data(), frames);
  SDL_QueueAudio(id_, scratch_.data(), static_cast<Uint32>(frames) * kBytesPerFrame);
}

}  // namespace platform
