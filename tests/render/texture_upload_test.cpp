// What reaches the GL of a texture: halved on the CPU to the size it is drawn at, with smaller
// levels only when it is drawn smaller still, and again at more texels once it is drawn larger.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/gl/gl_texture_cache.h"
#include "platform/render/gl/unpack_ahead.h"
#include "platform/testing/headless_rig.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render_test_support.h"

using namespace platform;

namespace {

// A grey picture (one channel, copied to all four) made smaller, and the grey it should become.
struct GreyCase {
  int width, height;
  std::vector<uint8_t> grey;
  int toWidth, toHeight;
  std::vector<uint8_t> expected;
};

void expectSmaller(const GreyCase& c,
                   const std::function<void(const uint8_t*, const GreyCase&, std::vector<uint8_t>&)>& make) {
  std::vector<uint8_t> rgba;
  for (uint8_t v : c.grey) rgba.insert(rgba.end(), {v, v, v, v});
  std::vector<uint8_t> out;
  make(rgba.data(), c, out);
  const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " to " +
                           std::to_string(c.toWidth) + "x" + std::to_string(c.toHeight);
  ASSERT_EQ(out.size(), c.expected.size() * 4) << what;
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], c.expected[i / 4]) << what << " at " << i;
}

TEST(HalvePixels, EachPixelIsTheMeanOfTheTwoByTwoItCovers) {
  const GreyCase cases[] = {
      {2, 2, {0, 255, 255, 255}, 1, 1, {191}},                       // rounded to nearest
      {4, 2, {0, 4, 8, 12, 4, 8, 12, 16}, 2, 1, {4, 12}},            // the rows are averaged too
      {3, 3, {10, 20, 99, 30, 40, 99, 99, 99, 99}, 1, 1, {25}},      // an odd last row and column are left out
      {1, 4, {0, 100, 200, 40}, 1, 2, {50, 120}},                    // a one-pixel side stays one
      {4, 1, {0, 100, 200, 40}, 2, 1, {50, 120}},
      {1, 1, {77}, 1, 1, {77}},
  };
  for (const GreyCase& c : cases)
    expectSmaller(c, [](const uint8_t* rgba, const GreyCase& g, std::vector<uint8_t>& out) {
      halvePixels(rgba, g.width, g.height, out);
    });
}

TEST(ShrinkPixels, EachPixelIsTheMeanOfTheAreaItCoversPartsWeighedByCover) {
  const GreyCase cases[] = {
      {3, 1, {0, 90, 180}, 3, 1, {0, 90, 180}},                 // at its own size: the same
      {3, 1, {0, 90, 180}, 2, 1, {30, 150}},                    // each covers one and a half
      {4, 1, {0, 40, 80, 120}, 3, 1, {10, 60, 110}},            // four into three
      {1, 3, {0, 90, 180}, 1, 2, {30, 150}},                    // down a column alike
      {2, 2, {0, 100, 200, 40}, 1, 1, {85}},                    // both ways at once
      {5, 1, {10, 10, 10, 10, 10}, 9, 1, {10, 10, 10, 10, 10}}, // never larger than it was
  };
  for (const GreyCase& c : cases)
    expectSmaller(c, [](const uint8_t* rgba, const GreyCase& g, std::vector<uint8_t>& out) {
      shrinkPixels(rgba, g.width, g.height, g.toWidth, g.toHeight, out);
    });
}

TEST(TextureUploadPlan, TakesTheLevelWhatIsDrawnNeedsThenShrinksToWithinAQuarterOctave) {
  struct Case {
    int width, height;
    float texelsPerPixel;
    TextureUploadPlan plan;
  };
  const Case cases[] = {
      {720, 190, 0, {0, 0, true}},      // not known (on a mesh): everything
      {720, 190, 1, {0, 0, false}},     // drawn at its size
      {720, 190, 0.4f, {0, 0, false}},  // enlarged
      {720, 190, 2, {1, 0, false}},     // drawn at half its size
      {720, 190, 1.996f, {1, 0, false}},
      {720, 190, 2.003f, {1, 0, false}},
      {720, 190, 1.19f, {0, 1, false}},  // a quarter octave smaller
      {720, 190, 1.5f, {0, 2, false}},   // between: shrunk on to 2^(-1/2), drawn 1.06 smaller than that
      {720, 190, 1.9f, {0, 3, false}},
      {720, 190, 3, {1, 2, false}},
      {720, 190, 4, {2, 0, false}},
      {2, 8, 64, {3, 0, false}},  // never smaller than a pixel
      {1, 1, 5, {0, 0, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GlTextureCache::planFor(c.width, c.height, c.texelsPerPixel), c.plan)
        << c.width << "x" << c.height << " at " << c.texelsPerPixel;
}

TEST(PaintedTexture, IsPaintedForEachUploadAndKeepsNothing) {
  int painted = 0;
  size_t bytes = 2 * 2 * 4;
  Texture t("painted", 2, 2, [&](std::vector<uint8_t>& rgba) {
    ++painted;
    rgba.assign(bytes, 200);
  });
  EXPECT_EQ(painted, 0);  // nothing until asked
  std::vector<uint8_t> scratch;
  const uint8_t* px = t.pixels(scratch);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(px[5], 200);
  EXPECT_TRUE(t.rgba.empty());
  EXPECT_NE(t.pixels(scratch), nullptr);
  EXPECT_EQ(painted, 2);
  bytes = 3;  // a painter that gets the size wrong uploads nothing
  EXPECT_EQ(t.pixels(scratch), nullptr);
}

// A w x h PNG whose pixel i has every channel i * 10.
std::vector<uint8_t> pngOf(int w, int h) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), 4, uint8_t(i * 10));
  std::vector<uint8_t> out;
  stbi_write_png_to_func(
      [](void* to, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(to)->insert(static_cast<std::vector<uint8_t>*>(to)->end(), bytes, bytes + size);
      },
      &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

// The handed-over pixels are recognisable: unpackPng is told the PNG is empty, so only pixels
// kept for that picture can answer it.
TEST(UnpackedAhead, IsHandedToTheNextUnpackOfThatPictureOnceAndWhatNobodyTookIsDropped) {
  ASSERT_EQ(dropUnpackedAhead(), 0);
  const std::vector<uint8_t> png = pngOf(2, 2), other = pngOf(3, 1);
  unpackAhead(png.data(), png.size(), 2, 2, 4);
  unpackAhead(png.data(), png.size(), 2, 2, 4);  // asked twice: kept once
  unpackAhead(other.data(), other.size(), 3, 1, 4);
  unpackAhead(other.data(), other.size(), 5, 5, 4);  // not its size: nothing kept
  unpackAhead(png.data(), 10, 2, 2, 1);             // not a whole PNG: nothing kept
  std::vector<uint8_t> out;
  EXPECT_FALSE(unpackPng(png.data(), 0, 2, 2, 1, out)) << "kept as RGBA, not as one channel";
  EXPECT_FALSE(unpackPng(png.data(), 0, 4, 1, 4, out)) << "kept at 2 x 2";
  ASSERT_TRUE(unpackPng(png.data(), 0, 2, 2, 4, out));
  EXPECT_EQ(out, (std::vector<uint8_t>{0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 30, 30, 30, 30}));
  EXPECT_FALSE(unpackPng(png.data(), 0, 2, 2, 4, out)) << "handed over once";
  ASSERT_TRUE(unpackPng(png.data(), png.size(), 2, 2, 4, out)) << "decoded again when asked again";
  EXPECT_EQ(out[4], 10);
  EXPECT_EQ(dropUnpackedAhead(), 1) << "the 3 x 1 picture nobody asked for";
  EXPECT_FALSE(unpackPng(other.data(), 0, 3, 1, 4, out));
}

// A launch decodes what its first screen shows: the pictures of active, enabled images; not
// those of hidden or switched-off ones, templates, plain panels or pictures already in memory.
TEST(UnpackedAhead, ShownPicturesAreThoseOfActiveEnabledImagesOnPackedTextures) {
  HeadlessRig rig;
  const std::vector<uint8_t> pngs[] = {pngOf(2, 2), pngOf(2, 2), pngOf(2, 2), pngOf(2, 2), pngOf(2, 2)};
  auto picture = [&](const char* name, int i, GameObject* parent = nullptr) {
    GameObject* go = rig.scene.CreateObject(name, parent);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(name, 2, 2, PackedPixels{pngs[i].data(), pngs[i].size()});
    Image* image = go->AddComponent<Image>();
    image->sprite = sprite;
    return go;
  };
  GameObject* panel = rig.scene.CreateObject("panel");
  picture("shown", 0, panel);
  picture("hidden", 1)->SetActive(false);
  picture("switched off", 2)->GetComponent<Image>()->enabled = false;
  GameObject* hiddenPanel = picture("hidden panel", 4);
  picture("under a hidden panel", 3, hiddenPanel);
  hiddenPanel->SetActive(false);
  rig.scene.CreateObject("plain panel")->AddComponent<Image>();
  auto inMemory = std::make_shared<Sprite>();
  inMemory->texture = std::make_shared<Texture>("painted", 2, 2);
  rig.scene.CreateObject("in memory")->AddComponent<Image>()->sprite = inMemory;
  unpackShownPicturesAhead(rig.scene);
  std::vector<uint8_t> out;
  EXPECT_TRUE(unpackPng(pngs[0].data(), 0, 2, 2, 4, out));
  EXPECT_EQ(dropUnpackedAhead(), 0);
}

class TextureUpload : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_GL(render_test::sharedRenderer());
    auto* canvasGo = sc.scene().CreateObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<RectTransform>();
    picture = sc.scene().CreateObject("picture", canvasGo);
    placed = picture->AddComponent<RectTransform>();
    // Columns one white, three black: its mean is a quarter grey, which only a correct smaller
    // level shows when it is drawn at a quarter of its width (sampling between texels gives black).
    auto tex = std::make_shared<Texture>("stripes", 64, 16);
    for (int y = 0; y < tex->height; ++y)
      for (int x = 0; x < tex->width; ++x) tex->set(x, y, x % 4 == 0 ? Rgba::white() : Rgba{0, 0, 0, 1});
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = tex;
    picture->AddComponent<Image>()->sprite = sprite;
  }
  // Draws the picture `texels` texels to a screen pixel (the canvas shows 1080 x 1920 units over
  // the target's pixels); returns the frame and where the picture is.
  RgbaImage drawAt(float texels, Rect& where) {
    const float unitsPerPixel = 1080.0f / render_test::kWidth;
    placed->sizeDelta = {64 * unitsPerPixel / texels, 16 * unitsPerPixel / texels};
    where = placed->screenRect();
    return sc.draw();
  }

  render_test::SceneRig sc;
  GameObject* picture = nullptr;
  RectTransform* placed = nullptr;
};

TEST_F(TextureUpload, ShrunkEnlargedAndShrunkAgainItShowsItsMeanThenItsColumnsThenItsMean) {
  Rect r;
  // The middle of the picture, away from its edges' blend with the background.
  auto inner = [](Rect a) { return Rect{a.x + a.width * 0.25f, a.y + a.height * 0.25f, a.width * 0.5f, a.height * 0.5f}; };
  const RgbaImage small = drawAt(4, r);
  EXPECT_NEAR(small.meanOver(inner(r)).r, 0.25f, 0.05f) << r.x << "," << r.y << " " << r.width << "x" << r.height;

  // At its size after that, each column is its own again: more texels were uploaded.
  const RgbaImage large = drawAt(1, r);
  int white = 0, black = 0;
  const int y = int(r.y + r.height * 0.5f);
  for (int x = int(r.x) + 4; x < int(r.xMax()) - 4; ++x) {
    const float v = large.atScreen(x, y).r;
    white += v > 0.9f;
    black += v < 0.1f;
  }
  EXPECT_GT(white, 8);
  EXPECT_GT(black, 3 * 8);

  // Small again: now from the levels below the whole picture.
  const RgbaImage again = drawAt(4, r);
  EXPECT_NEAR(again.meanOver(inner(r)).r, 0.25f, 0.05f);
}

// Sixteen by eight texels, both powers of two: uploaded with a copied last column and row, which
// the picture's texture coordinates must leave out. Drawn at its size, a ramp across it shows
// each column's own value where it lands, up to the last.
TEST_F(TextureUpload, APowerOfTwoPictureDrawnAtItsSizeShowsItsOwnTexelsToItsEdge) {
  auto ramp = std::make_shared<Texture>("ramp", 16, 8);
  for (int y = 0; y < ramp->height; ++y)
    for (int x = 0; x < ramp->width; ++x) {
      const float v = float(x * 16 + 8) / 255.0f;
      ramp->set(x, y, {v, v, v, 1});
    }
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = ramp;
  picture->GetComponent<Image>()->sprite = sprite;
  const float unitsPerPixel = 1080.0f / render_test::kWidth;
  placed->sizeDelta = {16 * unitsPerPixel, 8 * unitsPerPixel};
  const Rect r = placed->screenRect();
  const RgbaImage frame = sc.draw();
  const int y = int(r.y + r.height * 0.5f);
  for (int x = int(std::ceil(r.x)); x < int(r.xMax()); ++x) {
    // Where this pixel's centre falls on the ramp, clamped at the outer texels' centres.
    const float texel = std::clamp(float(x) + 0.5f - r.x - 0.5f, 0.0f, 15.0f);
    EXPECT_NEAR(frame.atScreen(x, y).r * 255.0f, texel * 16 + 8, 3.0f) << "pixel " << x << " of " << r.x << "+" << r.width;
  }
}

}  // namespace
