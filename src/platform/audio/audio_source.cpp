/*
 * Keeps a sound emitter's playback state in step with its scene object and its mixer. Attaching
 * joins the scene's mixer, activation may start the clip, and deactivation silences everything.
 * Removal and destruction both leave the mixer, which was handed a raw pointer to the source.
 * Playing only records what should sound; no samples are mixed here.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/mixer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

// Playback state and mixer_ keep their initial values. A new setting has to be added to this list,
// or copies lose it.
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource>(o),
      clip(o.clip),
      clipOnPlay(o.clipOnPlay),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake) {}

AudioSource::~AudioSource() { leave(); }

void AudioSource::join(Mixer* m) {
  // Keeps a source from being added twice to the same mixer.
  if (m == mixer_) return;
  leave();
  mixer_ = m;
  if (mixer_) mixer_->add(this);
}

void AudioSource::leave() {
  if (mixer_) mixer_->remove(this);
  mixer_ = nullptr;
}

bool AudioSource::canPlay() const {
  const GameObject* go = gameObject();
  return go && !go->isTemplate() && !go->destroyed() && go->activeInHierarchy();
}

Mixer* AudioSource::homeMixer() const {
  GameObject* go = gameObject();
  return go ? &go->scene().audio() : nullptr;
}

void AudioSource::Play() {
  if (!canPlay()) return;
  // The result stays in `clip`, so the next Play() need not ask clipOnPlay again.
  if (!clip) clip = clipOnPlay.get();
  if (!clip) return;
  // A source that was never attached (or attached before a mixer existed) joins on first use.
  if (!mixer_) join(homeMixer());
  playingClip_ = clip;
  position_ = 0;
  playing_ = true;
}

void AudioSource::Stop() {
  playing_ = false;
  playingClip_.reset();
  position_ = 0;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return playing_ && clip == playingClip_; }

void AudioSource::PlayOneShot(AudioClipRef c, float volumeScale) {
  if (!c || !canPlay()) return;
  if (!mixer_) join(homeMixer());
  oneShots_.push_back(Voice{std::move(c), 0.0, volumeScale});
}

double AudioSource::time() const {
  if (!isPlaying() || playingClip_->sampleRate <= 0) return 0;
  return position_ / playingClip_->sampleRate;
}

void AudioSource::onAttached() { join(homeMixer()); }

void AudioSource::onActivated() {
  if (playOnAwake) Play();
}

void AudioSource::onDeactivated() { Stop(); }

void AudioSource::onRemoved() {
  Stop();
  leave();
}

}  // namespace platform
