// The whole-game fixture drawn offscreen at a small phone size, in one GL context for the whole
// program, with helpers that look at the pictures as a player would (colours of screen regions,
// pixels near a hue).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../support/scratch_dir.h"
#include "../support/game_fixture.h"
#include "app/game_session.h"
#include "ball/Ball_player.h"
#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "platform/render/camera.h"
#include "../render/render_test_support.h"
#include "platform/render/gl/offscreen_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "world/CameraShake.h"
#include "world/background_update.h"

namespace gamerender {

// The small phone size, the one GL context and the colour distance of the renderer's own tests.
using render_test::distance;
using render_test::kHeight;
using render_test::kWidth;
using render_test::sharedRenderer;

inline float luminance(platform::Rgba c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Hue in degrees (0 to 360) and saturation (0 to 1) of a colour; values above 1 are clamped first,
// as the screen clamps them.
struct HueSat {
  float hue = 0, sat = 0, value = 0;
};
inline HueSat hueSat(platform::Rgba c) {
  const float r = std::clamp(c.r, 0.0f, 1.0f), g = std::clamp(c.g, 0.0f, 1.0f), b = std::clamp(c.b, 0.0f, 1.0f);
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  HueSat out;
  out.value = mx;
  out.sat = mx > 0 ? d / mx : 0;
  if (d <= 0) return out;
  float h;
  if (mx == r) h = std::fmod((g - b) / d, 6.0f);
  else if (mx == g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  out.hue = h * 60 < 0 ? h * 60 + 360 : h * 60;
  return out;
}
inline float hueDistance(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

// Pixels of a screen rectangle whose hue is within `hueTolerance` degrees of `colour`'s, and that
// are clearly coloured (not the grey of walls or fog).
inline long pixelsNearHue(const platform::RgbaImage& img, platform::Rect r, platform::Rgba colour,
                          float hueTolerance = 18, float minSat = 0.35f) {
  const float want = hueSat(colour).hue;
  long n = 0;
  for (int y = std::max(0, int(r.y)); y < std::min(img.height, int(r.y + r.height)); ++y)
    for (int x = std::max(0, int(r.x)); x < std::min(img.width, int(r.x + r.width)); ++x) {
      const HueSat p = hueSat(img.atScreen(x, y));
      if (p.sat >= minSat && p.value >= 0.15f && hueDistance(p.hue, want) <= hueTolerance) ++n;
    }
  return n;
}

// The whole game drawn offscreen at the small phone size, in the one GL context. A frame that
// cannot be drawn fails the test.
class GameRenderTest : public GameTest {
 protected:
  GameRenderTest() {
    screenW = kWidth;
    screenH = kHeight;
  }
  void SetUp() override {
    ASSERT_TRUE(sharedRenderer().ok()) << "no GLES 3 context: " << sharedRenderer().error();
    GameTest::SetUp();
  }

  // Draws the scene as it stands (services' overlays included), without running a frame.
  platform::RgbaImage draw() {
    platform::RgbaImage img;
    EXPECT_TRUE(sharedRenderer().render(scene(), &session_->services(), img));
    snapshot();
    return img;
  }

  // Where a world point lands on the picture (pixels, origin bottom-left).
  platform::Vec2 screenOf(platform::Vec3 world) {
    const platform::Vec3 s = scene().mainCamera()->worldToScreen(world, float(kWidth), float(kHeight));
    return {s.x, s.y};
  }

 private:
  // With SPLODGE_RENDER_SNAPSHOTS=DIR every drawn frame is also saved there, named by test.
  void snapshot() {
    const char* dir = std::getenv("SPLODGE_RENDER_SNAPSHOTS");
    if (!dir) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    sharedRenderer().savePng(std::string(dir) + "/" + name + "_" + std::to_string(++shots_) + ".png");
  }

  int shots_ = 0;
};

}  // namespace gamerender
