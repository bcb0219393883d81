// A fixed list of clips that are made when first asked for: a long clip that is never played
// (the music of a world not reached) costs neither time nor memory. Copies share what is made.
// Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

class LazyClips {
 public:
  using Maker = std::function<AudioClipRef(size_t index)>;

  LazyClips() = default;
  LazyClips(size_t count, Maker make);
  // Clips already made.
  explicit LazyClips(std::vector<AudioClipRef> clips);

  size_t size() const { return shelf_ ? shelf_->clips.size() : 0; }
  bool empty() const { return size() == 0; }
  // The clip at `index`, made now if it was not yet; null past the end.
  AudioClipRef operator[](size_t index) const;
  bool made(size_t index) const { return index < size() && shelf_->clips[index] != nullptr; }

 private:
  struct Shelf {
    Maker make;
    std::vector<AudioClipRef> clips;
  };
  std::shared_ptr<Shelf> shelf_;
};

}  // namespace platform
