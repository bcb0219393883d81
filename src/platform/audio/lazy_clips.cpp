#include "platform/audio/lazy_clips.h"

#include <chrono>
#include <system_error>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace platform {

LazyClips::LazyClips(size_t count, Maker make) : shelf_(std::make_shared<Shelf>()) {
  shelf_->make = std::move(make);
  shelf_->clips.resize(count);
  shelf_->pending.resize(count);
  shelf_->later.resize(count);
}

LazyClips::LazyClips(std::vector<AudioClipRef> clips) : shelf_(std::make_shared<Shelf>()) {
  shelf_->clips = std::move(clips);
  shelf_->pending.resize(shelf_->clips.size());
  shelf_->later.resize(shelf_->clips.size());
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

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
struct LazyClips::MadeLater {
  std::weak_ptr<Shelf> shelf;
  size_t index;
};

// Without threads the browser's next task stands in for the worker: a clip first asked for in a
// frame is made once that frame is on the screen, not inside it (a track takes longer than the
// whole first frame, which the player is waiting to see, and sound cannot start before a tap).
void LazyClips::makeLater(void* job) {
  std::unique_ptr<MadeLater> later(static_cast<MadeLater*>(job));
  if (auto shelf = later->shelf.lock())
    if (!shelf->clips[later->index]) LazyClips(shelf)[later->index];
}

AudioClipRef LazyClips::ready(size_t index) const {
  if (index >= size() || made(index) || !shelf_->ahead || !shelf_->make) return (*this)[index];
  if (!shelf_->later[index]) {
    shelf_->later[index] = true;
    emscripten_async_call(&LazyClips::makeLater, new MadeLater{shelf_, index}, 0);
  }
  return nullptr;
}
#else
AudioClipRef LazyClips::ready(size_t index) const {
  if (index >= size() || made(index) || !shelf_->ahead) return (*this)[index];
  prepare(index);
  std::future<AudioClipRef>& ahead = shelf_->pending[index];
  if (!ahead.valid() || ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return (*this)[index];
  return nullptr;
}
#endif

void LazyClips::workAhead(bool on) {
  if (shelf_) shelf_->ahead = on;
}

void LazyClips::prepare(size_t index) const {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // Asked ahead of the first frame, a clip made in the next task would still be made before it:
  // a browser build without threads starts a clip when ready() first asks for it.
  (void)index;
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
