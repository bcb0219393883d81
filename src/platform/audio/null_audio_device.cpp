#include "platform/audio/null_audio_device.h"

#include <algorithm>

#include "platform/audio/mixer.h"

namespace platform {

void NullAudioDevice::pump(Mixer& mixer, double elapsedSeconds) {
  if (elapsedSeconds <= 0) return;
  owed_ += elapsedSeconds * mixer.sampleRate;
  auto frames = static_cast<long long>(owed_);
  owed_ -= static_cast<double>(frames);
  // Rendered in slices so a long pause (a debugger stop, a huge headless step) needs no big buffer.
  constexpr int kSlice = 4096;
  if (scratch_.size() < 2 * static_cast<size_t>(kSlice)) scratch_.resize(2 * kSlice);
  while (frames > 0) {
    const int n = static_cast<int>(std::min<long long>(frames, kSlice));
    mixer.render(scratch_.data(), n);
    frames -= n;
    framesRendered_ += n;
  }
}

}  // namespace platform
