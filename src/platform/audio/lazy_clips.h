// A fixed list of clips that are made when first asked for: a long clip that is never played
// (the music of a world not reached) costs neither time nor memory. Copies share what is made.
// Asking is for the main thread only; a clip can also be started ahead on a worker thread, so
// that it is ready (or nearly) when it is asked for, and it comes out the same either way.
#pragma once
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

class LazyClips {
 public:
  // With working ahead on, `make` also runs on worker threads: it must only compute.
  using Maker = std::function<AudioClipRef(size_t index)>;

  LazyClips() = default;
  LazyClips(size_t count, Maker make);
  // Clips already made.
  explicit LazyClips(std::vector<AudioClipRef> clips);

  size_t size() const { return shelf_ ? shelf_->clips.size() : 0; }
  bool empty() const { return size() == 0; }
  // The clip at `index`, made now (or waited for, if it is being made ahead) if it was not yet;
  // null past the end.
  AudioClipRef operator[](size_t index) const;
  bool made(size_t index) const { return index < size() && shelf_->clips[index] != nullptr; }
  // Without waiting: the clip if it is made. With working ahead on, null while it is still being
  // made on a worker (which starts now if it had not; a browser build without threads makes it in
  // the browser's next task instead); otherwise it is made now, as by [].
  AudioClipRef ready(size_t index) const;

  // Lets prepare() start clips on worker threads, for every copy. Off until asked for: a run
  // that may never play a clip (a test, a headless run) does not pay for it.
  void workAhead(bool on);
  // Starts making the clip at `index` on a worker thread. Nothing when working ahead is off,
  // the clip is made or being made, `index` is past the end, or there are no threads to use.
  void prepare(size_t index) const;
  bool preparing(size_t index) const { return index < size() && shelf_->pending[index].valid(); }

 private:
  struct Shelf {
    Maker make;
    std::vector<AudioClipRef> clips;
    bool ahead = false;
    std::vector<bool> later;  // ready() has asked for it: made in the browser's next task (no threads)
    // Last, so that it goes first: a shelf let go of waits for the clips still being made.
    std::vector<std::future<AudioClipRef>> pending;
  };
  struct MadeLater;
  explicit LazyClips(std::shared_ptr<Shelf> shelf) : shelf_(std::move(shelf)) {}
  static void makeLater(void* job);
  std::shared_ptr<Shelf> shelf_;
};

// One clip of a LazyClips, for a holder that plays it later and wants it made no sooner.
struct LazyClip {
  LazyClips clips;
  size_t index = 0;
  // Made now if it was not yet; null when there is none.
  AudioClipRef get() const { return clips[index]; }
};

}  // namespace platform
