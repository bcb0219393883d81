// A fresh folder for one test in the temp folder, named after the test and the process, and
// removed when the test ends, passed or failed. Every test that writes files uses one, so a
// test run leaves the temp folder as it found it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "_" + std::to_string(::getpid());
    if (info) name += std::string("_") + info->test_suite_name() + "_" + info->name();
    path_ = std::filesystem::path(::testing::TempDir()) / safeName(name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string str() const { return path_.string(); }
  const std::filesystem::path& path() const { return path_; }
  // A path inside the folder.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  // One path component: parameterised tests are named "Prefix/Suite" and "Test/3", and their
  // parameter names may hold anything; a '/' would make a folder the destructor never removes.
  static std::string safeName(const std::string& s) {
    std::string out;
    for (char c : s) {
      const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '-' || c == '.';
      out += plain ? c : '_';
    }
    return out;
  }

 private:
  std::filesystem::path path_;
};
