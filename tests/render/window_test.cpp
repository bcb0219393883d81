// The window side: the offscreen window loop (frames, captures, presses routed to the ad and
// rate overlays), SDL events turned into input, and the device bridge's URL rule.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "../support/scratch_dir.h"
#include "app/sdl/window_loop.h"
#include "platform/core/log.h"
#include "platform/device/sdl/sdl_device_bridge.h"
#include "platform/device/sdl/sdl_window.h"
#include "platform/input/sdl/sdl_input.h"
#include "platform/render/gl/service_overlay_layout.h"
#include "platform/scene/behaviour.h"
#include "render_test_support.h"
#include "service_fakes.h"

using namespace platform;

namespace {

// Records what the game saw each frame, and asks for a screenshot on a chosen frame.
class InputProbe : public Cloneable<InputProbe, Behaviour> {
 public:
  // One entry per Update, so its size is also the number of frames the game has run; Update relies
  // on that to number them.
  std::vector<bool> pressed;
  std::vector<float> dts;
  // Counted from 1. The default of -1 never matches, because Update compares it with a size that
  // is at least 1 by then.
  int captureOnFrame = -1;
  std::string capturePath;
  void Update() override {
    pressed.push_back(scene().input().primaryDown);
    dts.push_back(scene().time().deltaTime);
    // Compared after the push above, so the first Update is frame 1, the same numbering the loop's
    // own captures use.
    if (int(pressed.size()) == captureOnFrame) scene().device().CaptureScreenshot(capturePath);
  }
};

// Stays 0 x 0 when the file cannot be opened, so comparing it with the window's size also catches
// a picture that was never written.
struct PngSize {
  int w = 0, h = 0;
};
PngSize pngSize(const std::string& path) {
  PngSize s;
  int n = 0;
  if (unsigned char* d = stbi_load(path.c_str(), &s.w, &s.h, &n, 4)) stbi_image_free(d);
  return s;
}

class WindowLoop : public ::testing::Test {
 protected:
  // A skip returns from here at once: the test body does not run, and scratch and probe stay null.
  void SetUp() override {
    if (!render_test::sharedRenderer().ok())
      GTEST_SKIP() << "no GLES 3 context here: " << render_test::sharedRenderer().error();
    // Each test its own folder: ctest runs them side by side.
    scratch = std::make_unique<ScratchDir>("window");
    dir = scratch->str();
    probe = sc.scene().CreateObject("probe")->AddComponent<InputProbe>();
    options.width = render_test::kWidth;
    options.height = render_test::kHeight;
    options.offscreen = true;
  }
  // Runs after a skipped SetUp too; resetting the still empty pointer does nothing.
  void TearDown() override { scratch.reset(); }

  render_test::SceneRig sc;
  // Borrowed from the scene in sc, which made it; the tests set it up before the loop runs and
  // read it afterwards.
  InputProbe* probe = nullptr;
  WindowOptions options;
  std::unique_ptr<ScratchDir> scratch;
  std::string dir;
};

TEST_F(WindowLoop, RunsItsFramesAtAFixedStepAndWritesEveryCapture) {
  options.frames = 5;
  // Frames 1 and 5 are the first and last of the run. Frame 9 lies past the end, so its file must
  // not appear.
  options.captures = {{1, dir + "/first.png"}, {5, dir + "/last.png"}, {9, dir + "/never.png"}};
  probe->captureOnFrame = 3;
  probe->capturePath = dir + "/asked.png";
  // Deliberately not the window's size, so the size checks after the run can pass only if the loop
  // gave the device its own.
  sc.rig.device.setScreen(1080, 1920);

  ASSERT_EQ(runWindowLoop(options, sc.scene(), nullptr, nullptr), 0);
  ASSERT_EQ(probe->dts.size(), 5u);
  // The step is a constant thirtieth of a second however long the frames really take, which keeps
  // offscreen runs repeatable.
  for (float dt : probe->dts) EXPECT_FLOAT_EQ(dt, 1.0f / 30.0f);
  // The game's screen is the window's.
  EXPECT_EQ(sc.rig.device.screenWidth, render_test::kWidth);
  EXPECT_EQ(sc.rig.device.screenHeight, render_test::kHeight);
  for (const char* name : {"first.png", "last.png", "asked.png"}) {
    const PngSize s = pngSize(dir + "/" + name);
    EXPECT_EQ(s.w, render_test::kWidth) << name;
    EXPECT_EQ(s.h, render_test::kHeight) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/never.png"));
  // The probe's request on frame 3 was taken off the device's list once served, not left to be
  // written again.
  EXPECT_TRUE(sc.rig.device.pendingCaptures().empty());
}

TEST_F(WindowLoop, PressesOnTheAdOverlayGoToItsCloseControlNotTheGame) {
  render_test::FakeAds* ads = nullptr;
  render_test::FakeRate* rate = nullptr;
  Services services = render_test::fakeServices(&ads, &rate);
  // Computed from the window's own size, so the presses follow the layout when it changes instead
  // of relying on fixed pixels.
  const auto layout =
      ServiceOverlayLayout::compute(render_test::kWidth, render_test::kHeight, Rect{0, 0, render_test::kWidth, render_test::kHeight});
  const Vec2 close{layout.adClose.x + layout.adClose.width / 2, layout.adClose.y + layout.adClose.height / 2};
  // Has to miss the close control: the second step depends on this press being beside it.
  const Vec2 elsewhere{40, 200};

  // Frame by frame: where autoplay presses, and whether the ad is up and closable.
  struct Step {
    Vec2 at;
    bool adVisible, closable;
    bool gameSees;
    // A running total, not a count per frame: the refused press makes it 1 and the accepted one 2.
    int closeRequests;  // after this frame
  };
  const std::vector<Step> steps = {
      {elsewhere, false, false, true, 0},  // no ad: the game gets the press
      {elsewhere, true, false, false, 0},  // ad up: a press beside the control is swallowed
      {close, true, false, false, 1},      // on the control during the countdown: asked, refused
      {close, true, true, false, 2},       // closable: asked and closed
      {elsewhere, false, false, true, 2},  // gone: presses reach the game again
  };
  // Moves on by one with each autoplay call. The loop is given exactly as many frames as there are
  // steps, so the index stays inside the list.
  size_t frame = 0;
  options.frames = int(steps.size());
  auto autoplay = [&](InputState& in) {
    const Step& s = steps[frame];
    // Only ever raises the ad, never hides it. The last step can therefore reach the game only if
    // the press on the closable ad really took it down.
    if (s.adVisible) ads->adOverlay.visible = true;
    ads->adOverlay.closable = s.closable;
    in.pointer = s.at;
    // Set anew each frame, so each step counts as a fresh press and not as one long hold.
    in.primaryDown = true;
    ++frame;
  };
  ASSERT_EQ(runWindowLoop(options, sc.scene(), &services, autoplay), 0);
  ASSERT_EQ(probe->pressed.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(probe->pressed[i], steps[i].gameSees) << "frame " << i;
  EXPECT_EQ(ads->closeRequests, 2);
  EXPECT_FALSE(ads->adOverlay.visible);
}

TEST_F(WindowLoop, RatePromptButtonsChooseAndBannerPressesStayOffTheGame) {
  render_test::FakeAds* ads = nullptr;
  render_test::FakeRate* rate = nullptr;
  Services services = render_test::fakeServices(&ads, &rate);
  const auto layout =
      ServiceOverlayLayout::compute(render_test::kWidth, render_test::kHeight, Rect{0, 0, render_test::kWidth, render_test::kHeight});
  auto centre = [](Rect r) { return Vec2{r.x + r.width / 2, r.y + r.height / 2}; };
  // Banner and prompt are up together from the first frame, so the presses below are sorted
  // between two overlays and the game.
  ads->bannerView.created = ads->bannerView.visible = true;
  rate->promptView.visible = true;

  // In order: the card's middle, its second button, the banner, and a spot that should belong to
  // the game.
  const std::vector<Vec2> presses = {centre(layout.rateCard), centre(layout.rateButtons[1]),
                                     centre(layout.banner(BannerPosition::BottomCenter)), {135, 300}};
  size_t frame = 0;
  options.frames = int(presses.size());
  auto autoplay = [&](InputState& in) {
    in.pointer = presses[frame++];
    in.primaryDown = true;
  };
  ASSERT_EQ(runWindowLoop(options, sc.scene(), &services, autoplay), 0);
  // Fatal on a mismatch, since the next line reads the first choice and would run off an empty
  // list.
  ASSERT_EQ(rate->choices.size(), 1u);  // the card itself is not a button
  EXPECT_EQ(rate->choices[0], RateChoice::Later);
  // Comparing whole lists also checks that the game ran four frames. The final true shows that,
  // once the choice was made, the prompt no longer holds back a press there.
  EXPECT_EQ(probe->pressed, (std::vector<bool>{false, false, false, true}));
}

TEST_F(WindowLoop, AScreenshotTheGameAsksForLeavesOutTheBannerAndTheShareNoteShows) {
  render_test::FakeAds* ads = nullptr;
  render_test::FakeRate* rate = nullptr;
  Services services = render_test::fakeServices(&ads, &rate);
  auto sheet = std::make_unique<DesktopShareSheet>();
  // Swallows the text, so the test leaves the machine's real clipboard alone.
  sheet->clipboard = [](const std::string&) {};
  // Shared before the loop starts, so the note is already due when the frames are drawn. This has
  // to come before the move below, which leaves sheet empty.
  sheet->share(ShareRequest{std::nullopt, "s", "t"});
  services.share = std::move(sheet);
  ads->bannerView.created = ads->bannerView.visible = true;
  ads->bannerView.background = {1, 0, 1, 1};  // a colour nothing else in the picture has
  options.frames = 2;
  options.captures = {{2, dir + "/shown.png"}};
  // The same frame as the loop's own capture, so the two pictures show the same moment and differ
  // only in what is laid over the game.
  probe->captureOnFrame = 2;
  probe->capturePath = dir + "/shared.png";
  ASSERT_EQ(runWindowLoop(options, sc.scene(), &services, nullptr), 0);

  const auto layout =
      ServiceOverlayLayout::compute(render_test::kWidth, render_test::kHeight, Rect{0, 0, render_test::kWidth, render_test::kHeight});
  // The banner strip, in picture rows (top first), clear of its text and tag.
  const Rect strip = layout.banner(BannerPosition::BottomCenter);
  // The layout measures up from the bottom while picture rows count down from the top, hence
  // height - 1 - y: in a picture 480 rows high, a layout height of 5 is row 474. The point sits a
  // tenth of the way up the strip and nine tenths across.
  const int y = render_test::kHeight - 1 - int(strip.y + strip.height * 0.1f), x = int(strip.width * 0.9f);
  // Just above the banner, in the middle: the note's pill.
  const int noteY = render_test::kHeight - 1 - int(strip.y + strip.height + 3.1f * layout.unit);
  // Reads one pixel as a colour. px and py must lie inside the picture. Four channels are forced
  // on loading, so a pixel starts at (py * w + px) * 4: with w = 10, column 3 of row 2 is byte 92.
  // Alpha is fixed at 1, leaving only the colour to compare.
  auto pixel = [](const std::string& path, int px, int py) {
    int w = 0, h = 0, n = 0;
    unsigned char* d = stbi_load(path.c_str(), &w, &h, &n, 4);
    EXPECT_TRUE(d) << path;
    // The expectation above records the failure but does not stop, so this return keeps a null
    // picture from being read.
    if (!d) return Rgba{};
    const unsigned char* p = d + (size_t(py) * size_t(w) + size_t(px)) * 4;
    const Rgba c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    stbi_image_free(d);
    return c;
  };
  const Rgba shown = pixel(dir + "/shown.png", x, y), shared = pixel(dir + "/shared.png", x, y);
  EXPECT_LT(render_test::distance(shown, {1, 0, 1, 1}), 0.05f) << "the window shows the banner";
  EXPECT_GT(render_test::distance(shared, {1, 0, 1, 1}), 0.5f) << "the shared picture has the banner in it";
  const Rgba note = pixel(dir + "/shown.png", render_test::kWidth / 2, noteY);
  const Rgba noteShared = pixel(dir + "/shared.png", render_test::kWidth / 2, noteY);
  // Measured against the same spot in the shared picture, so the test needs to know neither the
  // note's colour nor what lies behind it.
  EXPECT_GT(render_test::distance(note, noteShared), 0.2f) << "no note where it should show";
}

TEST_F(WindowLoop, ZeroFramesDrawsNothingAndReturns) {
  options.frames = 0;
  // Zero is taken literally as no frames, not as no limit, and still counts as success.
  EXPECT_EQ(runWindowLoop(options, sc.scene(), nullptr, nullptr), 0);
  EXPECT_TRUE(probe->pressed.empty());
}

TEST(SdlWindowTest, TheMultisamplingSettingAndNoneOffscreen) {
  const struct {
    const char* setting;
    // No value means the setting is refused, which differs from 0, a valid way to turn
    // multisampling off; -1 stands for auto.
    std::optional<int> samples;
  } settings[] = {{"auto", -1}, {"off", 0}, {"0", 0}, {"2", 2}, {"4", 4}, {"16", 16},
                  {"4x", std::nullopt}, {"3", std::nullopt}, {"", std::nullopt}, {"on", std::nullopt}};
  // Checked ahead of the skip below, so the parsing is tested even on a machine without a GL
  // context.
  for (const auto& c : settings) EXPECT_EQ(SdlWindow::parseMsaa(c.setting), c.samples) << '"' << c.setting << '"';

  if (!render_test::sharedRenderer().ok()) GTEST_SKIP() << render_test::sharedRenderer().error();
  SdlWindow::Options o;
  o.width = 64;
  o.height = 64;
  o.offscreen = true;
  std::string error;
  auto w = SdlWindow::open(o, &error);
  ASSERT_TRUE(w) << error;
  EXPECT_EQ(w->samples(), 0);  // exact pixels for captures and tests
}

TEST(SdlWindowTest, ResizingTheWindowResizesTheDevice) {
  if (!render_test::sharedRenderer().ok()) GTEST_SKIP() << render_test::sharedRenderer().error();
  SdlWindow::Options o;
  o.width = 200;
  o.height = 300;
  o.offscreen = true;
  std::string error;
  auto w = SdlWindow::open(o, &error);
  ASSERT_TRUE(w) << error;
  Device device;
  // Attaching passes the current size on at once; the device has it before any event is polled.
  w->attach(&device);
  EXPECT_EQ(device.screenWidth, 200);
  EXPECT_EQ(device.screenHeight, 300);
  // A finger that went down just before the resize, read in the same poll: its place is in the
  // new size's pixels, as the UI it lands on is laid out.
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.x = 0.25f;
  down.tfinger.y = 0.75f;
  ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
  // Comes after the finger event on purpose: a poll that placed events strictly in turn would
  // still use the old size for the finger.
  SDL_SetWindowSize(w->handle(), 320, 240);
  InputState in;
  w->pollInput(in);
  EXPECT_EQ(w->pixelWidth(), 320);
  EXPECT_EQ(device.screenWidth, 320);
  EXPECT_EQ(device.screenHeight, 240);
  EXPECT_TRUE(in.primaryDown);
  // A quarter of 320 is 80, and 0.75 from the top of 240 is 60 from the bottom. The old 200 x 300
  // would have given 50 and 75.
  EXPECT_FLOAT_EQ(in.pointer.x, 80);
  EXPECT_FLOAT_EQ(in.pointer.y, 60);
}

// Synthetic SDL events for a 100 x 200 window whose drawable is twice as large (high DPI).
class SdlInputTest : public ::testing::Test {
 protected:
  // Window size in points first, then the drawable in pixels: mouse positions are doubled on both
  // axes.
  void SetUp() override { input.setGeometry(100, 200, 200, 400); }
  SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the type may be filled in; motion
    // and button events keep their position in different ones.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    return e;
  }
  // nx and ny run from 0 to 1 across the window, with ny counted from the top as SDL does.
  SDL_Event finger(Uint32 type, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
  }
  SdlInput input;
  InputState in;
};

TEST_F(SdlInputTest, MouseAndFingerBecomeThePrimaryPressInBottomLeftPixels) {
  in.beginFrame();
  input.handle(mouse(SDL_MOUSEBUTTONDOWN, 25, 50), in);
  EXPECT_TRUE(in.primaryDown);
  EXPECT_TRUE(in.primaryHeld);
  EXPECT_FLOAT_EQ(in.pointer.x, 50);
  EXPECT_FLOAT_EQ(in.pointer.y, 300);  // 50 points from the top of 200 is 300 pixels from the bottom of 400

  // A new frame clears the press edge but keeps the hold, so the drag below reads as held without
  // being down again.
  in.beginFrame();
  input.handle(mouse(SDL_MOUSEMOTION, 50, 100), in);
  EXPECT_FALSE(in.primaryDown);
  EXPECT_TRUE(in.primaryHeld);
  EXPECT_FLOAT_EQ(in.pointer.y, 200);
  input.handle(mouse(SDL_MOUSEBUTTONUP, 50, 100), in);
  EXPECT_TRUE(in.primaryUp);
  EXPECT_FALSE(in.primaryHeld);

  // A finger: normalised coordinates, same rule.
  in.beginFrame();
  input.handle(finger(SDL_FINGERDOWN, 0.25f, 0.75f), in);
  EXPECT_TRUE(in.primaryDown);
  EXPECT_FLOAT_EQ(in.pointer.x, 50);
  EXPECT_FLOAT_EQ(in.pointer.y, 100);
  // SDL's mouse copy of the same touch is ignored, so one tap is one press.
  in.beginFrame();
  input.handle(mouse(SDL_MOUSEBUTTONDOWN, 90, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), in);
  EXPECT_FALSE(in.primaryDown);
  // Still the finger's place. Had the copy been taken, its x of 90 points would have moved the
  // pointer to 180.
  EXPECT_FLOAT_EQ(in.pointer.x, 50);
}

TEST_F(SdlInputTest, PressEdgesHeldStateAndOtherKeys) {
  struct Case {
    const char* what;
    // All handled within a single frame, so down and up can both be true at its end while held is
    // false.
    std::vector<SDL_Event> events;
    bool down, held, up, space, quit;
  };
  SDL_Event space{};
  space.type = SDL_KEYDOWN;
  space.key.keysym.sym = SDLK_SPACE;
  SDL_Event repeat = space;
  repeat.key.repeat = 1;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;

  const std::vector<Case> cases = {
      {"tap within one frame", {mouse(SDL_MOUSEBUTTONDOWN, 1, 1), mouse(SDL_MOUSEBUTTONUP, 1, 1)}, true, false, true, false, false},
      {"right button is not the press", {mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)}, false, false, false, false, false},
      {"second finger adds no press",
       {finger(SDL_FINGERDOWN, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 0.9f, 0.9f), finger(SDL_FINGERUP, 0.9f, 0.9f)},
       true, true, false, false, false},
      {"focus lost releases a held press, and the press it cut off is void",
       {mouse(SDL_MOUSEBUTTONDOWN, 1, 1), focusLost}, false, false, true, false, false},
      {"a key after the focus loss is kept", {focusLost, space}, false, false, false, true, false},
      {"space key", {space, repeat}, false, false, false, true, false},
      {"key repeat is not a press", {repeat}, false, false, false, false, false},
      {"quit", {quit}, false, false, false, false, true},
      {"window close", {close}, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    // New for each case: some end with the press still held, which would otherwise leak into the
    // next.
    SdlInput fresh;
    fresh.setGeometry(100, 200, 100, 200);
    InputState s;
    s.beginFrame();
    for (const SDL_Event& e : c.events) fresh.handle(e, s);
    EXPECT_EQ(s.primaryDown, c.down) << c.what;
    EXPECT_EQ(s.primaryHeld, c.held) << c.what;
    EXPECT_EQ(s.primaryUp, c.up) << c.what;
    EXPECT_EQ(s.spaceDown, c.space) << c.what;
    EXPECT_EQ(s.quit, c.quit) << c.what;
  }
}

TEST(SdlDeviceBridgeTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool web;
  };
  // The scheme may be in either case, but something must follow it, and a space or line break
  // anywhere refuses the address.
  for (const Case c : {Case{"https://example.org/app", true}, Case{"HTTP://example.org", true},
                       Case{"http://", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                       Case{"market://details?id=x", false}, Case{"https://exa mple.org", false},
                       Case{"https://example.org/\n", false}, Case{"", false}})
    EXPECT_EQ(SdlDeviceBridge::isWebUrl(c.url), c.web) << c.url;

  // Through the device: a refused address leaves a log line and nothing else.
  Device device;
  log().capture(true);
  log().clearCaptured();
  {
    // Lives only inside this block, so the last check below sees the device after the bridge is
    // gone and its hook with it.
    SdlDeviceBridge bridge(device, false);
    device.OpenURL("file:///etc/passwd");
    device.OpenURL("https://example.org/store");
    device.Vibrate();  // no rumble device here: counted, nothing else
  }
  // Copied out and capture switched off before the assertions, because a fatal one would leave the
  // test with capture still on.
  const auto lines = log().captured();
  log().capture(false);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("refused"), std::string::npos);
  EXPECT_NE(lines[1].find("not opened"), std::string::npos);
  EXPECT_EQ(device.vibrations(), 1);
  EXPECT_FALSE(device.openUrlHook);
}

}  // namespace
