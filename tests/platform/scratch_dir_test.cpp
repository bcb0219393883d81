// The scratch folder every test writes in: one plain entry of the temp folder whatever the test
// is called, and gone afterwards whether the test passed or failed.
#include "../support/scratch_dir.h"

#include <gtest/gtest-spi.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class Named : public ::testing::TestWithParam<const char*> {};

fs::path leftBehind;

void failWithFilesInside() {
  ScratchDir dir("failing");
  leftBehind = dir.path();
  std::ofstream(dir / "file") << "x";
  FAIL() << "on purpose";
}

}  // namespace

// Parameterised tests are named "Prefix/Suite.Test/param"; their folders must still be one
// entry of the temp folder, or removing them leaves the parents behind.
TEST_P(Named, FolderIsOneEntryOfTheTempFolderAndGoesAway) {
  fs::path where;
  {
    ScratchDir dir("named");
    where = dir.path();
    EXPECT_TRUE(fs::equivalent(where.parent_path(), ::testing::TempDir()));
    EXPECT_EQ(where.filename().string().find('/'), std::string::npos);
    EXPECT_TRUE(fs::is_directory(where));
    fs::create_directories(where / "deep" / "er");
    std::ofstream(where / "deep" / "er" / "file") << "x";
  }
  EXPECT_FALSE(fs::exists(where));
}
INSTANTIATE_TEST_SUITE_P(Odd, Named, ::testing::Values("first", "second"));

TEST(ScratchDirTest, AFailingTestStillRemovesItsFolder) {
  EXPECT_FATAL_FAILURE(failWithFilesInside(), "on purpose");
  ASSERT_FALSE(leftBehind.empty());
  EXPECT_FALSE(fs::exists(leftBehind));
}
