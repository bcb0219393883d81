#include "platform/audio/sdl/sdl_audio_device.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/log.h"

namespace platform {

namespace {
// Enough to ride over a slow frame at 30 fps, short enough that a splash still feels like the tap.
constexpr double kQueueAheadSeconds = 0.080;
constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));

// The sound libraries under SDL print several lines of their own to stderr when a machine has no
// sound card; the game says it once, in its own words, and keeps theirs out of the terminal.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

std::unique_ptr<AudioDevice> silent(const std::string& why) {
  const std::string line = "Audio: no sound device (" + why + "), playing silently";
  log().warning(line);
  // Echoed unless the log already writes to the terminal.
  if (!log().writesToStderr()) std::fprintf(stderr, "splodge-pop: %s\n", line.c_str());
  return std::make_unique<NullAudioDevice>();
}

}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::open(int sampleRate) {
  SDL_AudioDeviceID id = 0;
  std::string why;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
    } else {
      SDL_AudioSpec want{};
      want.freq = sampleRate;
      want.format = AUDIO_F32SYS;
      want.channels = 2;
      want.samples = 1024;
      want.callback = nullptr;  // queued from the main loop
      // No allowed changes: SDL converts to whatever the card really wants behind the queue.
      id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
      if (id == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
  }
  if (id == 0) return silent(why);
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
