// Audio sources on scene objects: registration, activation, spawning and teardown through the scene.
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/behaviour.h"
#include "platform/testing/headless_rig.h"

using namespace platform;
using namespace audio_test;

namespace {

// Looping keeps a source sounding for as long as a test renders: the 4800-frame clips used here
// last just 0.1 s. Within a Load callback the Awake hooks have not run yet, so fields set after
// AddComponent are still in time for them.
AudioSource* addSource(GameObject* go, AudioClipRef clip, bool playOnAwake) {
  auto* s = go->AddComponent<AudioSource>();
  s->clip = std::move(clip);
  s->loop = true;
  s->playOnAwake = playOnAwake;
  return s;
}

// Starts the object's source from Awake, before the source (added after it) has had its own hook.
class Jukebox : public Cloneable<Jukebox, Behaviour> {
 public:
  void Awake() override { gameObject()->GetComponent<AudioSource>()->Play(); }
};

}  // namespace

TEST(AudioSourceInScene, PlaysOnlyWhileItsObjectIsActive) {
  HeadlessRig rig;
  GameObject* parent = nullptr;
  AudioSource* src = nullptr;
  rig.scene.Load([&](Scene& s) {
    parent = s.CreateObject("holder");
    src = addSource(s.CreateObject("music", parent), constantClip(4800, 0.5f), true);
  });
  rig.frames(1);
  EXPECT_EQ(rig.mixer.sourceCount(), 1u);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_GT(maxAbs(render(rig.mixer, 100)), 0.f);

  parent->SetActive(false);  // an inactive ancestor is enough
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(maxAbs(render(rig.mixer, 100)), 0.f);
  // Play() on an inactive object is ignored, and the source does not start by itself merely
  // because it was asked to.
  src->Play();
  EXPECT_FALSE(src->isPlaying());

  parent->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  // The source had already played 100 frames, so a time of 0 shows that activation starts the clip
  // afresh instead of resuming it.
  EXPECT_EQ(src->time(), 0.0);
}

TEST(AudioSourceInScene, ABehaviourMayStartItsSourceFromAwake) {
  HeadlessRig rig;
  AudioSource* src = nullptr;
  rig.scene.Load([&](Scene& s) {
    GameObject* go = s.CreateObject("music");
    go->AddComponent<Jukebox>();
    // playOnAwake is off, so Jukebox is the one thing that can start this source.
    src = addSource(go, constantClip(4800, 0.5f), false);
  });
  // No frame has been run: Awake, and the Play() inside it, must have happened before Load
  // returned.
  EXPECT_TRUE(src->isPlaying());
  EXPECT_GT(maxAbs(render(rig.mixer, 10)), 0.f);
}

TEST(AudioSourceInScene, TemplatesStaySilentAndSpawnedCopiesPlay) {
  HeadlessRig rig;
  GameObject* tmpl = nullptr;
  rig.scene.Load([&](Scene& s) {
    tmpl = s.CreateTemplate("splash");
    AudioSource* t = addSource(tmpl, constantClip(4800, 0.5f), true);
    t->pitch = 1.5f;
    t->volume = 0.4f;
  });
  rig.frames(1);
  // The template asks to play on awake, yet it must not even be registered with the mixer, let
  // alone be heard.
  EXPECT_EQ(rig.mixer.sourceCount(), 0u);

  GameObject* copy = rig.scene.Instantiate(tmpl);
  auto* src = copy->GetComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(rig.mixer.sourceCount(), 1u);
  EXPECT_TRUE(src->isPlaying());
  // These are shared pointers, so equality means the copy uses the very same clip and its samples
  // are not duplicated.
  EXPECT_EQ(src->clip, tmpl->GetComponent<AudioSource>()->clip);
  EXPECT_FLOAT_EQ(src->pitch, 1.5f);
  EXPECT_FLOAT_EQ(src->volume, 0.4f);
  EXPECT_FALSE(tmpl->GetComponent<AudioSource>()->isPlaying());

  rig.scene.Destroy(copy);
  // One frame is run so that the destruction has taken effect before the mixer's sources are
  // counted.
  rig.frames(1);
  EXPECT_EQ(rig.mixer.sourceCount(), 0u);
  EXPECT_EQ(maxAbs(render(rig.mixer, 10)), 0.f);
}

TEST(AudioSourceInScene, AReloadLeavesOneSourcePerObject) {
  HeadlessRig rig;
  rig.scene.Load([&](Scene& s) { addSource(s.CreateObject("music"), constantClip(4800, 0.5f), true); });
  rig.frames(1);
  rig.scene.RequestReload();
  rig.frames(2);
  // The first Load counts as one and the reload as the second. The source of the first load must
  // be gone by then, or the mixer would hold two.
  EXPECT_EQ(rig.scene.loadCount(), 2);
  EXPECT_EQ(rig.mixer.sourceCount(), 1u);
  // The clip is a constant 0.5, so a leftover source playing along would raise the sample above
  // that.
  EXPECT_NEAR(left(render(rig.mixer, 1))[0], 0.5f, kPcmStep);  // one source sounding, not two
}

TEST(AudioSourceInScene, ASoundNotMadeYetIsMadeWhenFirstPlayedAndNeverSilent) {
  int made = 0;
  // A shelf of one sound with a maker that counts its calls. The counter is captured by reference,
  // so it has to be declared before the shelf and outlive it.
  const LazyClips sounds(1, [&made](size_t) {
    ++made;
    return constantClip(4800, 0.5f);
  });
  HeadlessRig rig;
  GameObject *tmpl = nullptr, *chime = nullptr;
  rig.scene.Load([&](Scene& s) {
    tmpl = s.CreateTemplate("burst");
    // The template and the chime both refer to entry 0 of the same shelf, so whichever plays first
    // has the clip made and the other finds it ready.
    tmpl->AddComponent<AudioSource>()->clipOnPlay = {sounds, 0};
    tmpl->GetComponent<AudioSource>()->playOnAwake = true;
    chime = s.CreateObject("chime");
    chime->AddComponent<AudioSource>()->clipOnPlay = {sounds, 0};
  });
  rig.frames(1);
  EXPECT_EQ(made, 0) << "building the scene makes no sound";

  auto* src = chime->GetComponent<AudioSource>();
  src->Play();
  // Play() makes the clip itself, before any rendering, so the first play already has something to
  // sound.
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_GT(maxAbs(render(rig.mixer, 10)), 0.f) << "heard on the very play that asked for it";

  // A copy of a template plays the same clip, made once for all.
  auto* copied = rig.scene.Instantiate(tmpl)->GetComponent<AudioSource>();
  EXPECT_TRUE(copied->isPlaying());
  // The same pointer and a count still at 1 show that the copy took the clip from the shelf
  // without calling the maker again.
  EXPECT_EQ(copied->clip, src->clip);
  EXPECT_EQ(made, 1);
}
