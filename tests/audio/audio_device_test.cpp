/*
 * Checks that an audio device pulls the right amount of sound out of a mixer. Each pump(mixer, dt)
 * makes the device render frames, and rendering moves on the sources that the rig's scene has
 * playing, so the tests read progress from the source's time or the device's frame count. The null
 * device follows the dt it is given, while the SDL device fills a queue that drains in real time.
 * The SDL tests are built only with SPLODGE_HAVE_FRONTEND and depend on an environment variable
 * that SDL reads when its audio starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/log.h"
#include "platform/testing/headless_rig.h"

#ifdef SPLODGE_HAVE_FRONTEND
#include <SDL2/SDL.h>

#include "platform/audio/sdl/sdl_audio_device.h"
#endif

using namespace platform;
using namespace audio_test;

TEST(NullAudioDevice, RendersAtThePaceItIsAskedWithoutDrift) {
  struct Case {
    int rate;
    double dt;
    int pumps;
    long long frames;
  };
  // Expected frames are rate * dt * pumps. In the last case one pump is worth 44100 * 0.0173 =
  // 762.93 frames: dropping the fraction each time would lose about 93 frames over 100 pumps, far
  // outside the tolerance of one.
  const Case cases[] = {
      {48000, 1.0 / 30, 30, 48000},
      {44100, 1.0 / 60, 60, 44100},
      {44100, 0.0173, 100, 76293},  // 1.73 s: fractions of a frame carry over between pumps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rate << " Hz, dt " << c.dt);
    Mixer mixer;
    mixer.sampleRate = c.rate;
    NullAudioDevice device;
    for (int i = 0; i < c.pumps; ++i) device.pump(mixer, c.dt);
    EXPECT_NEAR(static_cast<double>(device.framesRendered()), static_cast<double>(c.frames), 1.0);
  }
}

TEST(NullAudioDevice, SourcesAdvanceAndEndAsWithASoundCard) {
  HeadlessRig rig;
  Mixer& mixer = rig.mixer;
  AudioSource& src = *rig.scene.CreateObject("source")->AddComponent<AudioSource>();
  src.clip = constantClip(48000, 0.5f);  // one second
  src.Play();
  NullAudioDevice device;
  for (int i = 0; i < 15; ++i) device.pump(mixer, 1.0 / 30);
  EXPECT_NEAR(src.time(), 0.5, 1e-6);
  // 15 + 16 pumps make 31/30 s, just past the end of the one-second clip, which does not loop.
  for (int i = 0; i < 16; ++i) device.pump(mixer, 1.0 / 30);
  EXPECT_FALSE(src.isPlaying());
}

#ifdef SPLODGE_HAVE_FRONTEND

TEST(SdlAudioDevice, KeepsAboutEightyMillisecondsQueued) {
  // SDL's dummy driver consumes audio in real time without a sound card.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  HeadlessRig rig;
  Mixer& mixer = rig.mixer;
  AudioSource& src = *rig.scene.CreateObject("source")->AddComponent<AudioSource>();
  src.clip = constantClip(48000, 0.5f);
  src.Play();
  {
    auto device = SdlAudioDevice::open(mixer.sampleRate);
    // open() may hand back a different device when SDL has none to offer. The name is checked
    // first because the static_cast below is valid only for the SDL one.
    if (std::string(device->name()) != "sdl") GTEST_SKIP() << "no SDL audio driver available";
    auto* sdl = static_cast<SdlAudioDevice*>(device.get());
    device->pump(mixer, 1.0 / 30);
    // The first pump fills the whole queue, so the source moves on by 0.08 s and not by the 1/30 s
    // that was passed in.
    EXPECT_NEAR(src.time(), 0.08, 0.002);
    EXPECT_GT(sdl->queuedSeconds(), 0.04);
    EXPECT_LE(sdl->queuedSeconds(), 0.081);
    // Straight away again: the queue is nearly full, so only what the card took since is added.
    device->pump(mixer, 0);
    // A second full helping would bring the time to 0.16 s; staying under 0.12 shows that the pump
    // only topped the queue up.
    EXPECT_LT(src.time(), 0.12);
  }
}

TEST(SdlAudioDevice, FallsBackToTheNullDeviceWithOneLogLine) {
  // SDL picks its driver when audio is initialised, so a bad driver name set after that would have
  // no effect.
  if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL audio already initialised in this process";
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string because the pointer from getenv may no longer be valid once setenv
  // changes the variable.
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  log().capture(true);
  log().clearCaptured();
  auto device = SdlAudioDevice::open(48000);
  const auto lines = log().captured();
  log().capture(false);
  // The log and the environment are put back before the checks, since a failing ASSERT would leave
  // the test early and pass the bad driver on to later tests.
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");

  EXPECT_STREQ(device->name(), "null");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Audio: no sound device", 0), 0u) << lines[0];
}

#endif
