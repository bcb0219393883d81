// The progress file: exact bytes, round trips, other writers' library names, damaged and odd
// files (kept aside, never overwritten), safe replacement, failed saves and the bounds of play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include <sys/stat.h>
#include <unistd.h>

#include "levelflow/GlobalVariables.h"
#include "levelflow/PlayerData.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "../support/full_disk.h"
#include "../support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

class Progress : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalVariables::ResetToDefaults();
    platform::log().capture(true);
    platform::log().clearCaptured();
  }
  void TearDown() override {
    platform::log().capture(false);
    GlobalVariables::ResetToDefaults();
  }
  std::vector<uint8_t> fileBytes() const { return bytesOf(GlobalVariables::progressPath(dir())); }
  static std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void writeBytes(const std::vector<uint8_t>& b) const {
    std::ofstream out(GlobalVariables::progressPath(dir()), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  // Every name in the data folder other than the progress file itself.
  std::vector<fs::path> others() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir()))
      if (e.path().filename() != "playerInfo.dat") out.push_back(e.path());
    return out;
  }
  static void setProgress(int32_t level, int32_t stars, int32_t score) {
    GlobalVariables::level = level;
    GlobalVariables::stars = stars;
    GlobalVariables::score = score;
  }
  static void expectProgress(int32_t level, int32_t stars, int32_t score, const std::string& what = "") {
    EXPECT_EQ(GlobalVariables::level, level) << what;
    EXPECT_EQ(GlobalVariables::stars, stars) << what;
    EXPECT_EQ(GlobalVariables::score, score) << what;
  }
  ScratchDir scratch{"progress"};
  std::string dir() const { return scratch.str(); }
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
  EXPECT_FALSE(GlobalVariables::Load(dir()));
  EXPECT_EQ(GlobalVariables::level, 1);
  EXPECT_EQ(GlobalVariables::stars, 0);
  EXPECT_EQ(GlobalVariables::score, 0);
}

TEST_F(Progress, SavedBytesHaveTheRecordLayout) {
  GlobalVariables::level = 41;
  GlobalVariables::stars = 7;
  GlobalVariables::score = -2;  // any int32 is written as it is
  GlobalVariables::Save(dir());
  std::vector<uint8_t> b = fileBytes();
  size_t n = std::string(PlayerData::kLibraryName).size();
  ASSERT_LT(n, 128u);
  ASSERT_EQ(b.size(), 84 + n);
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 9), (std::vector<uint8_t>{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(b.back(), 0x0B);
  std::vector<uint8_t> tail(b.end() - 13, b.end());
  EXPECT_EQ(tail, (std::vector<uint8_t>{41, 0, 0, 0, 7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x0B}));
  EXPECT_EQ(b, streamWithLibrary(PlayerData::kLibraryName, 41, 7, -2));
  EXPECT_TRUE(others().empty());  // no temporary left behind
}

TEST_F(Progress, RoundTripIncludingEndlessLevels) {
  for (int32_t level : {1, 40, 41, 1000}) {
    GlobalVariables::level = level;
    GlobalVariables::stars = level % 17;
    GlobalVariables::score = level * 3;
    GlobalVariables::Save(dir());
    GlobalVariables::ResetToDefaults();
    ASSERT_TRUE(GlobalVariables::Load(dir()));
    EXPECT_EQ(GlobalVariables::level, level);
    EXPECT_EQ(GlobalVariables::stars, level % 17);
    EXPECT_EQ(GlobalVariables::score, level * 3);
  }
}

TEST_F(Progress, ReadsFilesWrittenWithOtherLibraryNames) {
  for (std::string lib : {std::string("x"), std::string(127, 'a'), std::string(128, 'b'), std::string(300, 'c')}) {
    writeBytes(streamWithLibrary(lib, 12, 30, 999));
    GlobalVariables::ResetToDefaults();
    ASSERT_TRUE(GlobalVariables::Load(dir())) << lib.size();
    EXPECT_EQ(GlobalVariables::level, 12);
    EXPECT_EQ(GlobalVariables::stars, 30);
    EXPECT_EQ(GlobalVariables::score, 999);
  }
}

TEST_F(Progress, BytesAfterTheEndRecordAreIgnored) {
  std::vector<uint8_t> good = streamWithLibrary("lib", 5, 3, 10);
  std::vector<uint8_t> twice = good;
  twice.insert(twice.end(), good.begin(), good.end());
  for (std::vector<uint8_t> tail : {std::vector<uint8_t>{0}, std::vector<uint8_t>(200, 0xAB), twice}) {
    std::vector<uint8_t> bytes = good;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    writeBytes(bytes);
    GlobalVariables::ResetToDefaults();
    ASSERT_TRUE(GlobalVariables::Load(dir())) << tail.size();
    expectProgress(5, 3, 10);
    EXPECT_EQ(fileBytes(), bytes);  // loaded, so nothing is moved
  }
}

// Whatever cannot be loaded keeps its exact bytes beside the progress file, the log says where
// and why, and the next save writes a fresh file instead of replacing the player's bytes.
TEST_F(Progress, UnloadableFilesAreMovedAsideWithTheirBytes) {
  std::vector<uint8_t> good = streamWithLibrary("lib", 5, 3, 10);
  std::vector<uint8_t> renamed = good;
  renamed[32] ^= 0x20;  // "playerData": another class
  struct Case { const char* what; std::vector<uint8_t> bytes; const char* reason; };
  const std::vector<Case> cases = {
      {"empty", {}, "not a progress record stream"},
      {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 5), "truncated values"},
      {"no end record", std::vector<uint8_t>(good.begin(), good.end() - 1), "no end record"},
      {"foreign", {'P', 'K', 3, 4, 0, 0, 0, 0}, "not a progress record stream"},
      {"another record", renamed, "record is not PlayerData"},
      {"level 0", streamWithLibrary("lib", 0, 3, 10), "level 0 is outside 1 to 100000"},
      {"level of the int32 top", streamWithLibrary("lib", INT32_MAX, 3, 10), "level 2147483647 is outside"},
      {"level past the bound", streamWithLibrary("lib", GlobalVariables::kMaxLevel + 1, 3, 10), "level 100001"},
      {"negative stars", streamWithLibrary("lib", 5, -1, 10), "stars -1 is outside 0 to 1000000"},
      {"stars past the bound", streamWithLibrary("lib", 5, GlobalVariables::kMaxStars + 1, 10), "stars 1000001"},
      {"negative score", streamWithLibrary("lib", 5, 3, -1), "score -1 is outside 0 to 2000000000"},
      {"score past the bound", streamWithLibrary("lib", 5, 3, GlobalVariables::kMaxScore + 1), "score 2000000001"},
      {"larger than 64 KiB", std::vector<uint8_t>(64 * 1024 + 1, 0), "larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    for (const fs::path& p : others()) fs::remove(p);
    writeBytes(c.bytes);
    setProgress(9, 8, 7);
    platform::log().clearCaptured();
    EXPECT_FALSE(GlobalVariables::Load(dir())) << c.what;
    expectProgress(9, 8, 7, c.what);
    EXPECT_FALSE(fs::exists(GlobalVariables::progressPath(dir()))) << c.what;
    auto aside = others();
    ASSERT_EQ(aside.size(), 1u) << c.what;
    // Named after the UTC time it was set aside, e.g. playerInfo.dat.damaged-20261224T183000Z.
    EXPECT_TRUE(std::regex_search(aside[0].filename().string(),
                                  std::regex("^playerInfo\\.dat\\.damaged-[0-9]{8}T[0-9]{6}Z")))
        << aside[0];
    EXPECT_EQ(bytesOf(aside[0]), c.bytes) << c.what;
    auto lines = platform::log().captured();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("kept in " + aside[0].string()), std::string::npos) << lines[0];
    ASSERT_TRUE(GlobalVariables::Save(dir())) << c.what;
    GlobalVariables::ResetToDefaults();
    ASSERT_TRUE(GlobalVariables::Load(dir())) << c.what;
    expectProgress(9, 8, 7, c.what);
  }
}

// A folder, a pipe with no writer or a loop of links where the file should be: refused at
// once with a reason (no hang, no exception), moved aside as it is, and saving works again.
TEST_F(Progress, OddThingsInPlaceOfTheFileAreRefusedAndMovedAside) {
  const std::string path = GlobalVariables::progressPath(dir());
  struct Case {
    const char* what;
    std::function<void()> make;
    fs::file_type type;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"folder", [&] { fs::create_directories(path + "/inside"); }, fs::file_type::directory, "folder"},
      {"pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, fs::file_type::fifo, "pipe"},
      {"link loop", [&] { fs::create_symlink("playerInfo.dat", path); }, fs::file_type::symlink, "loop"},
  };
  for (const Case& c : cases) {
    fs::remove_all(scratch.str());
    fs::create_directories(scratch.str());
    c.make();
    setProgress(4, 2, 1);
    platform::log().clearCaptured();
    EXPECT_FALSE(GlobalVariables::Load(dir())) << c.what;
    expectProgress(4, 2, 1, c.what);
    auto aside = others();
    ASSERT_EQ(aside.size(), 1u) << c.what;
    EXPECT_EQ(fs::symlink_status(aside[0]).type(), c.type) << c.what;
    auto lines = platform::log().captured();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    ASSERT_TRUE(GlobalVariables::Save(dir())) << c.what;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << c.what;
  }
}

TEST_F(Progress, TheSameDamageMetOnEveryStartKeepsOneCopy) {
  const std::vector<uint8_t> damaged = {0x00, 1, 2, 3};
  for (int start = 0; start < 3; ++start) {
    writeBytes(damaged);
    EXPECT_FALSE(GlobalVariables::Load(dir()));
    ASSERT_EQ(others().size(), 1u) << "start " << start;
    EXPECT_FALSE(fs::exists(GlobalVariables::progressPath(dir())));
  }
  writeBytes({0x00, 9, 9});  // other bytes get a copy of their own
  EXPECT_FALSE(GlobalVariables::Load(dir()));
  EXPECT_EQ(others().size(), 2u);
}

TEST_F(Progress, APlantedLinkNeverRedirectsASave) {
  ScratchDir outside("progress_outside");
  const fs::path victim = fs::path(outside.str()) / "victim";
  std::ofstream(victim) << "keep me";
  const std::string path = GlobalVariables::progressPath(dir());
  // Links at every temporary name a save of this process might pick.
  std::vector<std::string> planted = {path + ".tmp"};
  for (int n = 1; n <= 64; ++n) planted.push_back(path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
  for (const std::string& p : planted) fs::create_symlink(victim, p);
  setProgress(12, 3, 40);
  ASSERT_TRUE(GlobalVariables::Save(dir()));
  EXPECT_EQ(bytesOf(victim), (std::vector<uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  for (const std::string& p : planted) EXPECT_TRUE(fs::is_symlink(p)) << p;
  GlobalVariables::ResetToDefaults();
  ASSERT_TRUE(GlobalVariables::Load(dir()));
  expectProgress(12, 3, 40);
}

// On a full disk the file keeps the last progress that reached it, the reason is kept for
// the caller, the notice is raised once, and a reload keeps the newer progress in memory
// until a save succeeds again.
TEST_F(Progress, AFailedSaveIsReportedAndNeverUndoneByALoad) {
  setProgress(29, 5, 300);
  ASSERT_TRUE(GlobalVariables::Save(dir()));
  const std::vector<uint8_t> before = fileBytes();
  EXPECT_FALSE(GlobalVariables::TakeSaveFailureNotice());
  {
    FullDisk full;
    GlobalVariables::RaiseLevel();
    EXPECT_FALSE(GlobalVariables::Save(dir()));
    EXPECT_NE(GlobalVariables::SaveError().find("File too large"), std::string::npos) << GlobalVariables::SaveError();
    GlobalVariables::AddStars(1);
    EXPECT_FALSE(GlobalVariables::Save(dir()));
    EXPECT_TRUE(GlobalVariables::TakeSaveFailureNotice());
    EXPECT_FALSE(GlobalVariables::TakeSaveFailureNotice());  // once per run of failures
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(others().empty());  // no half-written temporary
    EXPECT_FALSE(GlobalVariables::Load(dir()));
    expectProgress(30, 6, 300);
  }
  EXPECT_FALSE(GlobalVariables::TakeSaveFailureNotice());
  ASSERT_TRUE(GlobalVariables::Load(dir()));  // saves first, then reads back what it saved
  expectProgress(30, 6, 300);
  GlobalVariables::ResetToDefaults();
  ASSERT_TRUE(GlobalVariables::Load(dir()));
  expectProgress(30, 6, 300);
}

// A save of what the file already holds writes nothing (the file is the same one, and a full
// disk does not fail it); a change, or a file removed or altered since, is written as ever.
TEST_F(Progress, ASaveThatChangesNothingLeavesTheFileAlone) {
  const std::string path = GlobalVariables::progressPath(dir());
  auto inode = [&] {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  setProgress(12, 4, 90);
  ASSERT_TRUE(GlobalVariables::Save(dir()));
  const ino_t first = inode();
  ASSERT_NE(first, ino_t(0));
  {
    FullDisk full;
    EXPECT_TRUE(GlobalVariables::Save(dir()));
  }
  EXPECT_EQ(inode(), first);
  GlobalVariables::AddStars(1);
  ASSERT_TRUE(GlobalVariables::Save(dir()));
  EXPECT_NE(inode(), first);
  EXPECT_EQ(fileBytes(), streamWithLibrary(PlayerData::kLibraryName, 12, 5, 90));
  for (const auto& [what, spoil] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"removed", [&] { fs::remove(path); }},
           {"altered", [&] { writeBytes(streamWithLibrary(PlayerData::kLibraryName, 1, 0, 0)); }}}) {
    spoil();
    ASSERT_TRUE(GlobalVariables::Save(dir())) << what;
    EXPECT_EQ(fileBytes(), streamWithLibrary(PlayerData::kLibraryName, 12, 5, 90)) << what;
  }
  EXPECT_TRUE(others().empty());
}

// A save that cannot reach one folder's file holds back only that file: another folder is
// saved to and loaded from as usual, and the failing one still keeps memory over its old file.
TEST_F(Progress, AFailureBelongsToItsOwnFolder) {
  const std::string gone = dir() + "/no such folder";
  ScratchDir other("progress_other");
  setProgress(6, 1, 20);
  EXPECT_FALSE(GlobalVariables::Save(gone));
  EXPECT_TRUE(GlobalVariables::TakeSaveFailureNotice());
  writeBytes(streamWithLibrary("lib", 2, 0, 0));
  ASSERT_TRUE(GlobalVariables::Load(dir())) << "this folder's file is read as usual";
  expectProgress(2, 0, 0);
  setProgress(6, 1, 20);
  ASSERT_TRUE(GlobalVariables::Save(other.str()));
  EXPECT_FALSE(GlobalVariables::Load(gone));
  expectProgress(6, 1, 20);
  EXPECT_FALSE(GlobalVariables::SaveError().empty()) << "the failing folder is still failing";
  fs::create_directories(gone);
  ASSERT_TRUE(GlobalVariables::Load(gone));  // saves first, then reads back what it saved
  expectProgress(6, 1, 20);
  EXPECT_TRUE(GlobalVariables::SaveError().empty());
}

TEST(ProgressBounds, TheSumsOfPlayStopAtTheBounds) {
  using G = GlobalVariables;
  struct Case { const char* what; std::function<void()> act; int32_t level, stars, score; };
  const std::vector<Case> cases = {
      {"points", [] { G::AddScore(int64_t{G::kMaxLevel} * 2); }, 1, 0, 2 * G::kMaxLevel},
      {"points at the top", [] { G::score = G::kMaxScore - 1; G::AddScore(int64_t{G::kMaxLevel} * 2); }, 1, 0,
       G::kMaxScore},
      {"a star at the top", [] { G::stars = G::kMaxStars; G::AddStars(1); }, 1, G::kMaxStars, 0},
      {"a continue bought", [] { G::stars = 16; G::AddStars(-15); }, 1, 1, 0},
      {"a continue below the price", [] { G::stars = 3; G::AddStars(-15); }, 1, 0, 0},
      {"the next level", [] { G::level = 40; G::RaiseLevel(); }, 41, 0, 0},
      {"the last level", [] { G::level = G::kMaxLevel; G::RaiseLevel(); }, G::kMaxLevel, 0, 0},
  };
  for (const Case& c : cases) {
    G::ResetToDefaults();
    c.act();
    EXPECT_EQ(G::level, c.level) << c.what;
    EXPECT_EQ(G::stars, c.stars) << c.what;
    EXPECT_EQ(G::score, c.score) << c.what;
  }
  G::ResetToDefaults();
}

TEST(ScreenSize, HalfSizesOfTheVisibleWorld) {
  platform::Device d;
  d.setScreen(1080, 1920);
  GlobalVariables::ResetToDefaults();
  EXPECT_FLOAT_EQ(GlobalVariables::GetScreenHeight(), 11.5475f);
  float w = GlobalVariables::GetScreenWidth(d);
  EXPECT_FLOAT_EQ(w, 23.095f * 1080.0f / 1920.0f * 0.5f);
  EXPECT_NEAR(w, 6.4955f, 1e-4);
  EXPECT_EQ(GlobalVariables::screen_width, w);
}
