// What a player sees of the real game: each world's colours on the shaft, the jelly splash of a
// burst, the failure panel's text, a faded ball left undrawn, and the size of a captured frame.
#include <stb_image.h>

#include <map>
#include <string>

#include "../app/run_binary.h"
#include "../support/full_disk.h"
#include "content/world/WorldLook.h"
#include "gamerender_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"

using namespace gamerender;
using platform::Rect;
using platform::Rgba;

namespace {

Rgba clamp01(Rgba c) { return {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1}; }
Rgba plus(Rgba a, Rgba b) { return {a.r + b.r, a.g + b.g, a.b + b.b, 1}; }
Rgba halfway(Rgba a, Rgba b) { return {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, 1}; }

// The most common colour of a region (by 1/16 steps per channel): the background, whatever
// hazards, stars or labels cross it.
Rgba dominantColour(const platform::RgbaImage& img, Rect r) {
  std::map<int, std::pair<long, Rgba>> bins;
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x) {
      const Rgba c = img.atScreen(x, y);
      const int key = int(c.r * 15.99f) * 256 + int(c.g * 15.99f) * 16 + int(c.b * 15.99f);
      auto& [n, sum] = bins[key];
      ++n;
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
    }
  long best = 0;
  Rgba out{};
  for (const auto& [key, bin] : bins)
    if (bin.first > best) {
      best = bin.first;
      out = {bin.second.r / bin.first, bin.second.g / bin.first, bin.second.b / bin.first, 1};
    }
  return out;
}

Rgba times(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, 1}; }
Rgba towards(Rgba a, Rgba b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1}; }

// How a theme should read on screen: a side wall facing the light shows its base colour plus its
// glow; the open middle of the shaft shows the back wall seen through the fog; each under the
// world's treatment (its shades, and its edge tint, strongest at the edges of the picture).
struct ThemeLook {
  Rgba wall, middle;
};
ThemeLook themeLook(const background_update& b, int n) {
  const WorldLook::Treatment& t = WorldLook::treatments()[size_t(n)];
  const Rgba wall = times(clamp01(plus(b.WallAlbeidos[n], b.WallEmissions[n])), t.wallShade);
  const Rgba middle = times(halfway(b.BackWallColors[n], b.FogColors[n]), t.backdropShade);
  return {towards(wall, t.edgeTint, t.edgeTint.a * 0.3f), towards(middle, t.edgeTint, t.edgeTint.a * 0.1f)};
}
float lookDistance(const ThemeLook& a, const ThemeLook& b) { return distance(a.wall, b.wall) + distance(a.middle, b.middle); }

platform::GameObject* findBelow(platform::GameObject* root, const std::string& name) {
  for (platform::GameObject* c : root->children()) {
    if (c->name == name) return c;
    if (auto* found = findBelow(c, name)) return found;
  }
  return nullptr;
}

// Mean over a region of the largest channel difference between two pictures of the same size.
float meanDifference(const platform::RgbaImage& a, const platform::RgbaImage& b, Rect r) {
  double sum = 0;
  long n = 0;
  for (int y = std::max(0, int(r.y)); y < std::min(a.height, int(r.y + r.height)); ++y)
    for (int x = std::max(0, int(r.x)); x < std::min(a.width, int(r.x + r.width)); ++x) {
      const Rgba p = a.atScreen(x, y), q = b.atScreen(x, y);
      sum += std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)});
      ++n;
    }
  return n ? float(sum / n) : 0;
}

// A square of `half` pixels either side of a screen point.
Rect around(platform::Vec2 p, float half) { return {p.x - half, p.y - half, 2 * half, 2 * half}; }

}  // namespace

// The shaft takes each world's colours once play is under way: the lit side wall and the middle
// of the frame match that world's tables better than any other world's (worlds whose tables are
// all but the same cannot be told apart, and need not be).
TEST_F(GameRenderTest, EachWorldPaintsTheShaftInItsOwnColours) {
  for (int theme = 0; theme < 8; ++theme) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    start(5 * theme + 1);
    play();
    ASSERT_TRUE(runUntil([this] { return ballReady(); }));
    frames(5);
    const platform::RgbaImage img = draw();

    // Strips at the picture's edges, clear of the HUD above and the banner below.
    const float y0 = kHeight * 0.15f, h = kHeight * 0.65f, w = kWidth * 0.05f;
    const Rgba left = img.meanOver({0, y0, w, h});
    const Rgba right = img.meanOver({kWidth - w, y0, w, h});
    const ThemeLook seen{luminance(left) >= luminance(right) ? left : right,
                         dominantColour(img, {kWidth * 0.15f, kHeight * 0.1f, kWidth * 0.7f, kHeight * 0.65f})};

    const ThemeLook own = themeLook(*bu(), theme);
    EXPECT_LT(distance(seen.wall, own.wall), 0.3f);
    EXPECT_LT(distance(seen.middle, own.middle), 0.25f);
    int nearest = 0;
    for (int k = 1; k < 8; ++k)
      if (lookDistance(seen, themeLook(*bu(), k)) < lookDistance(seen, themeLook(*bu(), nearest))) nearest = k;
    EXPECT_TRUE(nearest == theme || lookDistance(themeLook(*bu(), nearest), own) < 0.1f)
        << "looks like theme " << nearest << ": wall (" << seen.wall.r << ", " << seen.wall.g << ", " << seen.wall.b
        << "), middle (" << seen.middle.r << ", " << seen.middle.g << ", " << seen.middle.b << ")";
  }
}

// A counted stop bursts the target into jelly of the world's colour all around where it stood.
TEST_F(GameRenderTest, BurstSplashesJellyOfTheWorldsColourAroundTheTarget) {
  for (int theme : {0, 1, 2}) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    start(5 * theme + 2, 0, 10);
    play();
    ASSERT_TRUE(runUntil([this] { return ballReady(); }));
    frames(3);
    const platform::Vec3 centre = ball()->JellyCenter->position();
    const platform::Vec2 at = screenOf(centre);
    const Rgba jelly = bu()->JellyEmission[theme];
    // The target's own footprint is left out: before the burst it is jelly-coloured itself.
    const float reach = kWidth * 0.3f, own = kWidth * 0.08f;
    auto splashPixels = [&](const platform::RgbaImage& img) {
      return pixelsNearHue(img, around(at, reach), jelly) - pixelsNearHue(img, around(at, own), jelly);
    };
    const long before = splashPixels(draw());

    const int cubes = ball()->cube;
    stopAt(0.05f);
    ASSERT_EQ(ball()->cube, cubes + 1);
    frames(4);
    const long after = splashPixels(draw());
    EXPECT_GT(after, 250) << "before " << before;
    EXPECT_GT(after, 4 * before + 100);
  }
}

// The failure panel covers the frame with its card, and its title reads as bright text on it.
TEST_F(GameRenderTest, FailurePanelShowsItsTitleOverThePlayFrame) {
  start(3, 0, 10);
  play();
  ASSERT_TRUE(runUntil([this] { return ballReady(); }));
  const platform::RgbaImage playing = draw();

  stopAt(4);  // far above the target: a miss
  ASSERT_TRUE(runUntil([this] { return gc()->Death_panel->activeInHierarchy(); }, 120));
  frames(10);
  const platform::RgbaImage panel = draw();

  platform::GameObject* card = findBelow(gc()->Death_panel, "Card");
  platform::GameObject* title = findBelow(gc()->Death_panel, "Title");
  ASSERT_TRUE(card && title);
  const Rect cardRect = card->GetComponent<platform::RectTransform>()->screenRect();
  const Rect titleRect = title->GetComponent<platform::RectTransform>()->screenRect();
  EXPECT_GT(meanDifference(playing, panel, cardRect), 0.25f);

  auto share = [&](const platform::RgbaImage& img, auto&& pick) {
    long n = 0, all = 0;
    for (int y = int(titleRect.y); y < int(titleRect.yMax()); ++y)
      for (int x = int(titleRect.x); x < int(titleRect.xMax()); ++x, ++all)
        if (pick(img.atScreen(x, y))) ++n;
    return all ? float(n) / float(all) : 0.0f;
  };
  auto bright = [](Rgba c) { return luminance(c) > 0.45f; };
  auto dark = [](Rgba c) { return luminance(c) < 0.25f; };
  EXPECT_GT(share(panel, bright), 0.05f) << "no title text";
  EXPECT_GT(share(panel, dark), 0.3f) << "no card behind the title";
  EXPECT_LT(share(playing, dark), 0.05f);  // the light play frame had nothing like it there
}

// At the burst the ball fades to nothing: its pixels are those of the same frame without it,
// while the same ball at full strength, standing ready, does show.
TEST_F(GameRenderTest, FadedBallIsNotDrawn) {
  start(12, 0, 10);  // a dark world, where the pale ball stands out
  play();
  ASSERT_TRUE(runUntil([this] { return ballReady(); }));
  frames(3);
  auto* renderer = ball()->gameObject()->GetComponent<platform::MeshRenderer>();
  const float worldRadius = 0.5f * ball()->transform().localScale.x;
  const float radius = std::fabs(screenOf(ball()->transform().position() + platform::Vec3{worldRadius, 0, 0}).x -
                                 screenOf(ball()->transform().position()).x);
  ASSERT_GT(radius, 2);
  Rect spot = around(screenOf(ball()->transform().position()), radius * 0.8f);
  const platform::RgbaImage shown = draw();
  renderer->enabled = false;
  const platform::RgbaImage hidden = draw();
  renderer->enabled = true;
  EXPECT_GT(meanDifference(shown, hidden, spot), 0.05f) << "the ready ball should show";

  stopAt(0.05f);
  ASSERT_TRUE(runUntil([this] { return ball()->game_started == 5; }, 10));
  ASSERT_EQ(renderer->material()->color().a, 0);
  ASSERT_TRUE(renderer->enabled);
  spot = around(screenOf(ball()->transform().position()), radius * 0.8f);
  const platform::RgbaImage faded = draw();
  renderer->enabled = false;
  const platform::RgbaImage without = draw();
  renderer->enabled = true;
  EXPECT_LT(meanDifference(faded, without, spot), 1.0f / 255);
}

// A frame captured from the command line is a PNG of the window's size showing the game.
TEST(GameCapture, CapturedFrameHasTheWindowsSize) {
  ScratchDir scratch("gamerender_capture");
  const std::string dir = scratch.str();
  const std::string png = dir + "/menu.png";
  const RunResult r =
      runBinary("--offscreen --frames 3 --window 300x520 --capture-at 2:" + png + " --data-dir " + dir + "/data");
  ASSERT_EQ(r.exitCode, 0) << "the capture failed: " << r.out;
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 520);
  // The main menu, not an empty frame: more than a few distinct colours.
  std::map<uint32_t, int> colours;
  for (int i = 0; i < w * h && colours.size() < 100; i += 7) {
    const unsigned char* p = pixels + 4 * i;
    colours[uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]]++;
  }
  EXPECT_GE(colours.size(), 100u);
  stbi_image_free(pixels);
}

// A save that fails during play puts a short notice on the screen, over the play frame, and it
// goes again after a few seconds.
TEST_F(GameRenderTest, AFailedSaveShowsANoticeForAMoment) {
  start(3, 0, 10);
  play();
  ASSERT_TRUE(runUntil([this] { return ballReady(); }));
  platform::GameObject* notice = scene().FindByName("SaveNotice");
  ASSERT_NE(notice, nullptr);
  {
    FullDisk full;
    gc()->StarCollect();  // the star's save cannot be written
    frames(1);
  }
  ASSERT_TRUE(notice->activeInHierarchy());
  const platform::RgbaImage shown = draw();
  notice->SetActive(false);
  const platform::RgbaImage hidden = draw();
  notice->SetActive(true);
  const Rect where = notice->GetComponent<platform::RectTransform>()->screenRect();
  EXPECT_GT(meanDifference(shown, hidden, where), 0.03f) << "no text where the notice sits";
  frames(95);  // a little over three seconds
  EXPECT_FALSE(notice->activeInHierarchy());
}
