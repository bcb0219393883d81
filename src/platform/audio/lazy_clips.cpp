#include "platform/audio/lazy_clips.h"

namespace platform {

LazyClips::LazyClips(size_t count, Maker make) : shelf_(std::make_shared<Shelf>()) {
  shelf_->make = std::move(make);
  shelf_->clips.resize(count);
}

LazyClips::LazyClips(std::vector<AudioClipRef> clips) : shelf_(std::make_shared<Shelf>()) {
  shelf_->clips = std::move(clips);
}

AudioClipRef LazyClips::operator[](size_t index) const {
  if (index >= size()) return nullptr;
  AudioClipRef& clip = shelf_->clips[index];
  if (!clip && shelf_->make) clip = shelf_->make(index);
  return clip;
}

}  // namespace platform
