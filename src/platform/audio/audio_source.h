// A sound emitter on a scene object: plays one clip (optionally looping) at its own volume and pitch,
// plus fire-and-forget one-shots, through its scene's mixer.
#pragma once
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/lazy_clips.h"
#include "platform/scene/component.h"

namespace platform {

class Mixer;

class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioClipRef clip;
  // Where `clip` comes from when it is not set: the sound is made (if it was not yet) when the
  // source first plays, so that a scene can be built before its sounds are.
  LazyClip clipOnPlay;
  float volume = 1;          // 0..1, read live while playing
  float pitch = 1;           // playback-rate factor, read live: 1.5 plays faster and higher; <= 0 holds still
  bool loop = false;
  bool playOnAwake = false;  // start the clip each time the object becomes active

  AudioSource() = default;
  // A copy takes the settings only: it is silent and belongs to no mixer until attached.
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  // Starts `clip` from its beginning, also when it is already playing. Does nothing without a clip
  // or while the object is inactive (as a template, destroyed or deactivated).
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // True while the clip started by Play() is sounding. Assigning a different clip stops it.
  bool isPlaying() const;
  // Plays `c` once on top of whatever this source plays, at volume × volumeScale and the source's pitch.
  void PlayOneShot(AudioClipRef c, float volumeScale = 1);
  // Position of the clip in seconds of the clip's own time.
  double time() const;

  Mixer* mixer() const { return mixer_; }

  // Runtime hooks: join the scene's mixer, follow the object's activation, leave the mixer.
  void onAttached() override;
  void onActivated() override;
  void onDeactivated() override;
  void onRemoved() override;

 private:
  friend class Mixer;
  struct Voice {
    AudioClipRef clip;
    double position = 0;  // in frames of the clip
    float gain = 1;
  };
  // Only on an object of a live scene, while it is active in the hierarchy.
  bool canPlay() const;
  // The mixer of the scene the source's object lives in; none before it is attached.
  Mixer* homeMixer() const;
  void join(Mixer* m);
  void leave();

  Mixer* mixer_ = nullptr;
  bool playing_ = false;
  AudioClipRef playingClip_;
  double position_ = 0;  // frames of playingClip_
  std::vector<Voice> oneShots_;
};

}  // namespace platform
