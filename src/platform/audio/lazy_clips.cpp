#include "platform/audio/lazy_clips.h"

#include <chrono>
#include <system_error>

namespace platform {

LazyClips::LazyClips(size_t count, Maker make) : shelf_(std::make_shared<Shelf>()) {
  shelf_->make = std::move(make);
  shelf_->clips.resize(count);
  shelf_->pending.resize(count);
}

LazyClips::LazyClips(std::vector<AudioClipRef> clips) : shelf_(std::make_shared<Shelf>()) {
  shelf_->clips = std::move(clips);
  shelf_->pending.resize(shelf_->clips.size());
}

AudioClipRef LazyClips::operator[](size_t index) const {
  if (index >= size()) return nullptr;
  AudioClipRef& clip = shelf_->clips[index];
  if (!clip) {
    std::future<AudioClipRef>& ahead = shelf_->pending[index];
    if (ahead.valid()) clip = ahead.get();
    else if (shelf_->make) clip = shelf_->make(index);
  }
  return clip;
}

AudioClipRef LazyClips::ready(size_t index) const {
  if (index >= size() || made(index) || !shelf_->ahead) return (*this)[index];
  prepare(index);
  std::future<AudioClipRef>& ahead = shelf_->pending[index];
  if (!ahead.valid() || ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return (*this)[index];
  return nullptr;
}

void LazyClips::workAhead(bool on) {
  if (shelf_) shelf_->ahead = on;
}

void LazyClips::prepare(size_t index) const {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  (void)index;  // a browser build without threads makes each clip when it is asked for
#else
  if (index >= size() || !shelf_->ahead || !shelf_->make || made(index) || preparing(index)) return;
  try {
    // The worker has a maker of its own: the shelf's may go before the clip is done.
    shelf_->pending[index] = std::async(std::launch::async, [make = shelf_->make, index] { return make(index); });
  } catch (const std::system_error&) {
    // No thread to be had: the clip is made when it is asked for, as without working ahead.
  }
#endif
}

}  // namespace platform
