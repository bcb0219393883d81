// Screenshots written a band of rows at a time: what a viewer decodes is the picture handed in.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstring>
#include <vector>

#include "../support/scratch_dir.h"
#include "platform/render/rgb_png.h"

using platform::writeRgbPng;

namespace {

// Noise, flat runs and ramps, so that every row filter wins somewhere; alpha is never 255, so a
// file that kept it would show.
std::vector<uint8_t> picture(int w, int h) {
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      seed = seed * 1664525u + 1013904223u;
      const bool noisy = (y / 7) % 3 == 0;
      p[0] = noisy ? uint8_t(seed >> 24) : uint8_t(x * 3);
      p[1] = noisy ? uint8_t(seed >> 16) : uint8_t(y * 5);
      p[2] = (y % 5 == 0) ? 200 : uint8_t(x + y);
      p[3] = 17;
    }
  return rgba;
}

TEST(RgbPng, DecodesToThePictureWithoutItsAlphaAtAnyHeight) {
  struct Case {
    int width, height;
  };
  // Heights under, at and just past a band of rows, and several bands with a short last one.
  for (const Case c : {Case{1, 1}, Case{5, 31}, Case{13, 32}, Case{40, 33}, Case{67, 101}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::vector<uint8_t> src = picture(c.width, c.height);
    std::vector<int> asked;
    ScratchDir scratch("rgb_png");
    const std::string path = scratch / "shot.png";
    ASSERT_TRUE(writeRgbPng(path, c.width, c.height, [&](int top, int count, uint8_t* rgba) {
      asked.push_back(top);
      std::memcpy(rgba, &src[size_t(top) * size_t(c.width) * 4], size_t(count) * size_t(c.width) * 4);
      return true;
    }));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(n, 3);
    size_t wrong = 0;
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i)
      wrong += std::memcmp(data + i * 3, &src[i * 4], 3) != 0;
    EXPECT_EQ(wrong, 0u);
    stbi_image_free(data);
    EXPECT_EQ(asked.front(), 0);
    EXPECT_LT(asked.back(), c.height);
  }
}

TEST(RgbPng, FailsWhenTheRowsCannotBeReadOrTheFileCannotBeMade) {
  const auto rows = [](int, int, uint8_t*) { return true; };
  EXPECT_FALSE(writeRgbPng("/nonexistent-dir/x.png", 4, 4, rows));
  ScratchDir scratch("rgb_png");
  const std::string path = scratch / "shot.png";
  EXPECT_FALSE(writeRgbPng(path, 4, 40, [](int top, int, uint8_t*) { return top == 0; }));
  EXPECT_FALSE(writeRgbPng(path, 0, 4, rows));
}

}  // namespace
