// Camera geometry, random draws, quaternions, settings and the checked reading of small files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "../support/scratch_dir.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/small_file.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_rig.h"

using namespace platform;

TEST(Camera, TopRightScreenCornerAtDepthTwentyIsTheCornerOfThePlayPlane) {
  struct Case { int w, h; };
  for (Case c : {Case{1080, 1920}, Case{1440, 1920}, Case{540, 960}}) {
    HeadlessRig rig(1, c.w, c.h);
    Camera* cam = nullptr;
    rig.scene.Load([&](Scene& s) {
      auto* go = s.CreateObject("cam");
      go->transform.localPosition = {0, 0, -20};
      cam = go->AddComponent<Camera>();
    });
    Vec3 p = cam->ScreenToWorldPoint({float(c.w), float(c.h), 20});
    float halfH = 20 * std::tan(30 * kDeg2Rad);
    EXPECT_NEAR(p.y, halfH, 1e-4) << c.w;
    EXPECT_NEAR(p.x, halfH * c.w / c.h, 1e-4) << c.w;
    EXPECT_NEAR(p.z, 0, 1e-5);
    Vec3 back = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(back.x, c.w, 1e-2);
    EXPECT_NEAR(back.y, c.h, 1e-2);
  }
}

TEST(Random, FreshGeneratorsInTheSameMillisecondShareTheirSample) {
  // Same seed: the same u scaled to each range, as draws made within one tick are.
  for (uint64_t tick : {0ull, 1ull, 123456789ull}) {
    int a = freshRange(tick, 2, 7), b = freshRange(tick, 2, 7), c = freshRange(tick, 0, 100);
    EXPECT_EQ(a, b);
    Random r(tick);
    float u = r.value();
    EXPECT_EQ(a, 2 + int(std::floor(u * 5)));
    EXPECT_EQ(c, int(std::floor(u * 100)));
  }
  int differ = 0;
  for (uint64_t t = 0; t < 50; ++t) differ += freshRange(t, 0, 1000) != freshRange(t + 1, 0, 1000);
  EXPECT_GT(differ, 40);
}

TEST(Random, RangeStaysInsideAndCoversBounds) {
  Random r(9);
  int seen[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4000; ++i) {
    int v = r.range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    ++seen[v];
  }
  for (int k : seen) EXPECT_GT(k, 850);
}

TEST(Quat, RotateAboutOwnAxesAndEulerRoundTrip) {
  Quat q = Quat::euler(0, 0, 90);
  Vec3 v = q * Vec3{1, 0, 0};
  EXPECT_NEAR(v.x, 0, 1e-5);
  EXPECT_NEAR(v.y, 1, 1e-5);  // positive z turns counter-clockwise on screen
  Transform t;
  t.Rotate(0, 0, 30);
  t.Rotate(0, 0, 30);
  EXPECT_NEAR(t.localEulerAngles().z, 60, 1e-3);
  Vec3 e = Quat::euler(10, 20, 30).eulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
}

// Each level places its children with its own world position, rotation and scale: a grandchild
// two levels under a turned, scaled root lands where composing the levels by hand puts it, and
// setting a world position reads back the same.
TEST(Transform, DeepChainsComposeLevelByLevelAndRoundTrip) {
  HeadlessRig rig;
  GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr;
  rig.scene.Load([&](Scene& s) {
    root = s.CreateObject("root");
    mid = s.CreateObject("mid", root);
    leaf = s.CreateObject("leaf", mid);
  });
  root->transform.localPosition = {10, 0, 0};
  root->transform.localRotation = Quat::euler(0, 0, 90);
  root->transform.localScale = {2, 2, 1};
  mid->transform.localPosition = {1, 0, 0};  // two units up the world's y
  mid->transform.localRotation = Quat::euler(0, 0, 90);
  mid->transform.localScale = {3, 1, 1};
  leaf->transform.localPosition = {1, 0, 0};  // six units along the world's -x
  const Vec3 p = leaf->transform.position();
  EXPECT_NEAR(p.x, 4, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(leaf->transform.rotation().zDegrees(), 180, 1e-3);
  EXPECT_NEAR(leaf->transform.lossyScale().x, 6, 1e-5);
  const Vec3 q = mid->transform.transformPoint({0, 1, 0});  // one unit of mid's y: two down the world's y
  EXPECT_NEAR(q.x, 10, 1e-4);
  EXPECT_NEAR(q.y, 0, 1e-4);
  leaf->transform.setPosition({-3, 7, 0});
  const Vec3 back = leaf->transform.position();
  EXPECT_NEAR(back.x, -3, 1e-4);
  EXPECT_NEAR(back.y, 7, 1e-4);
  const Vec3 local = mid->transform.inverseTransformPoint({-3, 7, 0});
  EXPECT_NEAR(local.x, leaf->transform.localPosition.x, 1e-5);
  EXPECT_NEAR(local.y, leaf->transform.localPosition.y, 1e-5);
}

TEST(Settings, UserFileThenEnvironmentOverrideDefaults) {
  ScratchDir scratch("settings");
  std::string dir = scratch.str();
  {
    std::ofstream(dir + "/base.ini") << "# defaults\nstore.url = https://example.invalid/a\nads.load_latency_s=1\n";
    std::ofstream(dir + "/user.ini") << "ads.load_latency_s = 2.5  # slower\n";
  }
  Settings s;
  ASSERT_TRUE(s.loadFile(dir + "/base.ini"));
  ASSERT_TRUE(s.loadFile(dir + "/user.ini"));
  EXPECT_FALSE(s.loadFile(dir + "/missing.ini"));
  EXPECT_DOUBLE_EQ(s.getNumber("ads.load_latency_s", 0), 2.5);
  setenv("SPLODGE_STORE_URL", "https://example.invalid/b", 1);
  s.applyEnvironment();
  unsetenv("SPLODGE_STORE_URL");
  EXPECT_EQ(s.get("store.url", ""), "https://example.invalid/b");
}

// Anything but a small regular file is refused at once with a reason: nothing blocks on a pipe
// or a device, nothing throws, and a link to a good file still reads.
TEST(SmallFile, ReadsRegularFilesAndRefusesEverythingElse) {
  ScratchDir scratch("small_file");
  const std::string dir = scratch.str();
  std::ofstream(dir + "/good") << "a = 1\n";
  std::filesystem::create_symlink(dir + "/good", dir + "/link");
  std::filesystem::create_directory(dir + "/folder");
  ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0644), 0);
  std::filesystem::create_symlink(dir + "/loop", dir + "/loop");
  std::ofstream(dir + "/big") << std::string(kSmallFileLimit + 1, 'x');
  std::ofstream(dir + "/limit") << std::string(kSmallFileLimit, 'x');
  using S = SmallFile::Status;
  struct Case { std::string path; S status; const char* reason; size_t size; };
  for (const Case& c : {Case{dir + "/good", S::Read, "", 6}, Case{dir + "/link", S::Read, "", 6},
                        Case{dir + "/limit", S::Read, "", kSmallFileLimit}, Case{dir + "/none", S::Missing, "", 0},
                        Case{dir + "/folder", S::Refused, "folder", 0}, Case{dir + "/pipe", S::Refused, "pipe", 0},
                        Case{dir + "/loop", S::Refused, "loop", 0}, Case{"/dev/zero", S::Refused, "device", 0},
                        Case{dir + "/big", S::Refused, "larger than 65536 bytes", 0}}) {
    SmallFile f = readSmallFile(c.path);
    EXPECT_EQ(f.status, c.status) << c.path;
    EXPECT_NE(f.reason.find(c.reason), std::string::npos) << c.path << ": " << f.reason;
    EXPECT_EQ(f.bytes.size(), c.size) << c.path;
  }
}

TEST(Settings, AFileThatIsNotAFileIsSkippedWithALogLine) {
  ScratchDir scratch("settings_pipe");
  const std::string path = scratch.str() + "/settings.ini";
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  log().capture(true);
  log().clearCaptured();
  Settings s;
  EXPECT_FALSE(s.loadFile(path));
  auto lines = log().captured();
  log().capture(false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Settings file " + path + " is not read: it is a pipe, not a file");
}
