// The progress file: exact bytes, round trips, other writers' library names, damaged files,
// and that a failed save leaves the previous progress intact.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "levelflow/GlobalVariables.h"
#include "levelflow/PlayerData.h"
#include "platform/core/log.h"
#include "platform/device/device.h"

namespace fs = std::filesystem;

namespace {

class Progress : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("progress_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    GlobalVariables::dataDirectory = dir.string();
    GlobalVariables::ResetToDefaults();
    platform::log().capture(true);
    platform::log().clearCaptured();
  }
  void TearDown() override {
    platform::log().capture(false);
    fs::remove_all(dir);
  }
  std::vector<uint8_t> fileBytes() const {
    std::ifstream in(GlobalVariables::progressPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void writeBytes(const std::vector<uint8_t>& b) const {
    std::ofstream out(GlobalVariables::progressPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  fs::path dir;
};

// The stream another writer would produce, with a library name of any length.
std::vector<uint8_t> streamWithLibrary(const std::string& lib, int32_t level, int32_t stars, int32_t score) {
  std::vector<uint8_t> b = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x0C, 2, 0, 0, 0};
  uint32_t n = uint32_t(lib.size());
  do { uint8_t x = n & 0x7F; n >>= 7; b.push_back(n ? x | 0x80 : x); } while (n);
  b.insert(b.end(), lib.begin(), lib.end());
  b.insert(b.end(), {0x05, 1, 0, 0, 0, 0x0A});
  for (char c : std::string("PlayerData")) b.push_back(uint8_t(c));
  b.insert(b.end(), {3, 0, 0, 0});
  for (const char* m : {"level", "stars", "score"}) {
    b.push_back(5);
    for (const char* c = m; *c; ++c) b.push_back(uint8_t(*c));
  }
  b.insert(b.end(), {0, 0, 0, 8, 8, 8, 2, 0, 0, 0});
  for (int32_t v : {level, stars, score})
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
  b.push_back(0x0B);
  return b;
}

}  // namespace

TEST_F(Progress, NoFileLoadsNothing) {
  EXPECT_FALSE(GlobalVariables::Load());
  EXPECT_EQ(GlobalVariables::level, 1);
  EXPECT_EQ(GlobalVariables::stars, 0);
  EXPECT_EQ(GlobalVariables::score, 0);
}

TEST_F(Progress, SavedBytesHaveTheRecordLayout) {
  GlobalVariables::level = 41;
  GlobalVariables::stars = 7;
  GlobalVariables::score = -2;  // any int32 is written as it is
  GlobalVariables::Save();
  std::vector<uint8_t> b = fileBytes();
  size_t n = std::string(PlayerData::kLibraryName).size();
  ASSERT_LT(n, 128u);
  ASSERT_EQ(b.size(), 84 + n);
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 9), (std::vector<uint8_t>{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(b.back(), 0x0B);
  std::vector<uint8_t> tail(b.end() - 13, b.end());
  EXPECT_EQ(tail, (std::vector<uint8_t>{41, 0, 0, 0, 7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x0B}));
  EXPECT_EQ(b, streamWithLibrary(PlayerData::kLibraryName, 41, 7, -2));
  EXPECT_FALSE(fs::exists(GlobalVariables::progressPath() + ".tmp"));
}

TEST_F(Progress, RoundTripIncludingEndlessLevels) {
  for (int32_t level : {1, 40, 41, 1000}) {
    GlobalVariables::level = level;
    GlobalVariables::stars = level % 17;
    GlobalVariables::score = level * 3;
    GlobalVariables::Save();
    GlobalVariables::ResetToDefaults();
    ASSERT_TRUE(GlobalVariables::Load());
    EXPECT_EQ(GlobalVariables::level, level);
    EXPECT_EQ(GlobalVariables::stars, level % 17);
    EXPECT_EQ(GlobalVariables::score, level * 3);
  }
}

TEST_F(Progress, ReadsFilesWrittenWithOtherLibraryNames) {
  for (std::string lib : {std::string("x"), std::string(127, 'a'), std::string(128, 'b'), std::string(300, 'c')}) {
    writeBytes(streamWithLibrary(lib, 12, 30, 999));
    GlobalVariables::ResetToDefaults();
    ASSERT_TRUE(GlobalVariables::Load()) << lib.size();
    EXPECT_EQ(GlobalVariables::level, 12);
    EXPECT_EQ(GlobalVariables::stars, 30);
    EXPECT_EQ(GlobalVariables::score, 999);
  }
}

TEST_F(Progress, DamagedFilesKeepCurrentValuesAndSayWhyOnce) {
  std::vector<uint8_t> good = streamWithLibrary("lib", 5, 3, 10);
  std::vector<uint8_t> renamed = good;
  renamed[32] ^= 0x20;  // "playerData": another class
  struct Case { const char* what; std::vector<uint8_t> bytes; };
  std::vector<Case> cases = {
      {"empty", {}},
      {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 5)},
      {"no end record", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"foreign", {'P', 'K', 3, 4, 0, 0, 0, 0}},
      {"level below 1", streamWithLibrary("lib", 0, 3, 10)},
      {"stars below 0", streamWithLibrary("lib", 5, -1, 10)},
      {"another record", renamed},
      {"trailing bytes", [&] { auto b = good; b.push_back(0); return b; }()},
  };
  for (auto& c : cases) {
    writeBytes(c.bytes);
    GlobalVariables::level = 9;
    GlobalVariables::stars = 8;
    GlobalVariables::score = 7;
    platform::log().clearCaptured();
    EXPECT_FALSE(GlobalVariables::Load()) << c.what;
    EXPECT_EQ(GlobalVariables::level, 9) << c.what;
    EXPECT_EQ(GlobalVariables::stars, 8) << c.what;
    EXPECT_EQ(GlobalVariables::score, 7) << c.what;
    auto lines = platform::log().captured();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
  }
}

TEST_F(Progress, AFailedSaveLeavesThePreviousFile) {
  GlobalVariables::level = 6;
  GlobalVariables::Save();
  std::vector<uint8_t> before = fileBytes();
  fs::create_directory(GlobalVariables::progressPath() + ".tmp");  // the temporary cannot be written
  GlobalVariables::level = 7;
  GlobalVariables::Save();
  EXPECT_EQ(fileBytes(), before);
  GlobalVariables::ResetToDefaults();
  ASSERT_TRUE(GlobalVariables::Load());
  EXPECT_EQ(GlobalVariables::level, 6);
}

TEST(ScreenSize, HalfSizesOfTheVisibleWorld) {
  platform::Device d;
  d.setScreen(1080, 1920);
  GlobalVariables::device = &d;
  GlobalVariables::ResetToDefaults();
  EXPECT_FLOAT_EQ(GlobalVariables::GetScreenHeight(), 11.5475f);
  float w = GlobalVariables::GetScreenWidth();
  EXPECT_FLOAT_EQ(w, 23.095f * 1080.0f / 1920.0f * 0.5f);
  EXPECT_NEAR(w, 6.4955f, 1e-4);
  EXPECT_EQ(GlobalVariables::screen_width, w);
  GlobalVariables::device = nullptr;
}
