// The hazard holder as the game builds it: which behaviour every child carries, how its pieces
// are dressed, and for each child a run with probe balls dropped down the ball's line: the
// waiting ball is never reached, some drops die on the pieces, and some get through.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/enemies/enemy_content.h"
#include "enemies/bouncing_blocks.h"
#include "enemies/closing_pairs.h"
#include "enemies/conveyors.h"
#include "enemies/orbits.h"
#include "enemies/pivots.h"
#include "enemies/target_patterns.h"
#include "hazard_fixture.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/mesh_renderer.h"

using namespace hazard_test;
using platform::Collider2D;

namespace {

// Works on the complete holder that buildHazardPatterns fills, not on one pattern put together by
// hand, so an index passed to child is a place in the holder and not a script number.
class BuiltPatterns : public HazardScene {
 public:
  platform::MaterialPtr mat = std::make_shared<platform::Material>("enemyMat");

  // Call useScreen first, as each test here does, so that the screen size is already set while the
  // content is built. The optional callback runs inside the same load, after the patterns exist,
  // which lets a test add objects of its own to that scene.
  void buildContent(const std::function<void(Scene&)>& more = {}) {
    load([&](Scene& s) {
      buildHazardPatterns(s, holder, mat, target);
      if (more) more(s);
    });
  }
  GameObject* child(size_t i) const { return holder->child(i); }
};

// Walks depth first and lists g itself before its descendants. The root has to be included because
// a single-block pattern can be its own piece, with no child to find.
void collect(GameObject* g, std::vector<GameObject*>& out) {
  out.push_back(g);
  for (GameObject* c : g->children()) collect(c, out);
}

// ---- what the holder carries -------------------------------------------------------------

TEST_F(BuiltPatterns, HolderAimsAtTheTargetAndEveryPatternStartsInactive) {
  useScreen(1080, 1920);
  buildContent();
  auto* main = holder->GetComponent<enemy_main>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->obstacle, target);
  ASSERT_EQ(holder->childCount(), 35u);
  for (size_t i = 0; i < 35; ++i) EXPECT_FALSE(child(i)->activeSelf()) << "child " << i;
  EXPECT_EQ(child(0)->childCount(), 0u);
  EXPECT_TRUE(child(0)->components().empty()) << "the tutorial levels show no hazard";
}

template <class B>
std::function<bool(GameObject*)> has() {
  return [](GameObject* g) { return g && g->GetComponent<B>() != nullptr; };
}
template <class B>
std::function<bool(GameObject*)> childHas(size_t k) {
  return [k](GameObject* g) { return g && g->child(k) && g->child(k)->GetComponent<B>() != nullptr; };
}

TEST_F(BuiltPatterns, EachChildCarriesItsPatternsBehaviours) {
  useScreen(1080, 1920);
  buildContent();
  // Indexed by place in the holder. Script numbers match the index up to 27 and then run one
  // ahead, since the table has no enemy28_script: child 28 carries enemy29_script and child 34
  // carries enemy35_script. Entry 0 stays empty, and the loop below starts at 1.
  std::vector<std::vector<std::function<bool(GameObject*)>>> expected(35);
  expected[1] = {has<enemy1_script>()};
  expected[2] = {has<enemy2_script>()};
  expected[3] = {has<enemy3_script>()};
  expected[4] = {has<enemy4_script>()};
  expected[5] = {has<enemy5_script>()};
  expected[6] = {has<enemy6_script>()};
  expected[7] = {has<enemy7_script>()};
  expected[8] = {has<enemy8_script>()};
  expected[9] = {has<enemy9_script>()};
  expected[10] = {has<enemy10_script>()};
  expected[11] = {has<enemy11_script>()};
  expected[12] = {has<enemy12_script>()};
  expected[13] = {has<enemy13_script>()};
  expected[14] = {has<enemy14_script>()};
  expected[15] = {has<enemy15_script>()};
  expected[16] = {has<enemy16_script>()};
  expected[17] = {has<enemy17_script>()};
  expected[18] = {has<enemy18_script>()};
  expected[19] = {has<enemy19_script>()};
  expected[20] = {has<enemy20_script>()};
  expected[21] = {has<enemy21_script>()};
  expected[22] = {has<enemy22_script>(), childHas<enemy22_set1_script>(0), childHas<enemy22_set2_script>(1)};
  expected[23] = {has<enemy23_script>(), childHas<enemy23_set1_script>(0), childHas<enemy23_set2_script>(1)};
  expected[24] = {has<enemy24_script>()};
  expected[25] = {has<enemy25_script>(), childHas<enemy25_script2>(0)};
  expected[26] = {has<enemy26_script>(), childHas<enemy26_script1>(0), childHas<enemy26_script2>(1)};
  expected[27] = {has<enemy27_script>()};
  expected[28] = {has<enemy29_script>()};
  expected[29] = {has<enemy30_script>()};
  expected[30] = {has<enemy31_script>()};
  expected[31] = {has<enemy32_script>()};
  expected[32] = {has<enemy33_script>()};
  expected[33] = {has<enemy34_script>()};
  expected[34] = {has<enemy35_script>()};
  for (size_t i = 1; i < 35; ++i)
    for (size_t k = 0; k < expected[i].size(); ++k) EXPECT_TRUE(expected[i][k](child(i))) << "child " << i << " check " << k;

  // The parts that the behaviours take by index are there.
  for (size_t i : {2, 3, 4, 6, 16, 21, 27}) EXPECT_GE(child(i)->childCount(), 2u) << "child " << i;
  EXPECT_EQ(child(5)->childCount(), 3u);
  for (size_t i : {28, 29}) EXPECT_EQ(child(i)->childCount(), 4u) << "child " << i;
  for (size_t i : {22, 23})
    for (size_t k : {0, 1}) EXPECT_EQ(child(i)->child(k)->childCount(), 2u) << "set " << k << " of child " << i;
  for (size_t i : {18, 19, 33})
    for (size_t k : {0, 1}) EXPECT_EQ(child(i)->child(k)->childCount(), 1u) << "shell " << k << " of child " << i;
  for (size_t i : {24, 34}) EXPECT_EQ(child(i)->childCount(), 1u) << "arm of child " << i;
}

// Every piece is seen and felt: the shared hazard material and a unit trigger that the runtime
// scales with the piece. Nothing untagged collides.
TEST_F(BuiltPatterns, PiecesAreVisibleTriggersTaggedEnemy) {
  useScreen(1080, 1920);
  buildContent();
  for (size_t i = 0; i < 35; ++i) {
    std::vector<GameObject*> all;
    collect(child(i), all);
    int pieces = 0;
    for (GameObject* g : all) {
      auto* col = g->GetComponent<Collider2D>();
      auto* mr = g->GetComponent<platform::MeshRenderer>();
      // The tag decides what an object has to be. Untagged ones serve as pivots or groups, so a
      // collider or renderer on them is an error; they are then skipped and do not count as
      // pieces.
      if (g->tag != "enemy") {
        EXPECT_EQ(col, nullptr) << g->name << " of child " << i;
        EXPECT_EQ(mr, nullptr) << g->name << " of child " << i;
        continue;
      }
      ++pieces;
      ASSERT_NE(col, nullptr) << g->name << " of child " << i;
      ASSERT_NE(mr, nullptr) << g->name << " of child " << i;
      EXPECT_TRUE(col->isTrigger);
      // With a 1 by 1 box or a circle of radius 0.5, the local scale is the piece's size under an
      // unscaled parent: a bar scaled to 7 by 0.5 collides as 7 by 0.5, and a sphere scaled to 1.5
      // is 1.5 across.
      if (col->shape == Collider2D::Shape::Box) EXPECT_EQ(col->size, platform::Vec2(1, 1));
      else EXPECT_FLOAT_EQ(col->radius, 0.5f);
      EXPECT_EQ(mr->sharedMaterial, mat);
      EXPECT_NE(mr->mesh, nullptr);
      Vec3 sc = g->transform.localScale;
      EXPECT_GT(std::min(sc.x, sc.y), 0.1f) << g->name << " of child " << i;
    }
    if (i == 0) EXPECT_EQ(pieces, 0);
    else EXPECT_GT(pieces, 0) << "child " << i;
  }
}

// ---- every pattern, played -------------------------------------------------------------

// Records what a probe ball meets.
class Probe : public platform::Cloneable<Probe, platform::Behaviour> {
 public:
  int enemies = 0;
  void OnTriggerEnter2D(Collider2D* other) override {
    // The tag test matters because the probes are triggers too and fall along the same line x = 0,
    // where they can overlap each other; those meetings must not count as deaths.
    if (other->gameObject()->CompareTag("enemy")) ++enemies;
  }
};

struct PlayCase {
  size_t child;
  int w, h;
  float targetY;  // where the drop's target is placed after the pattern's activation
};

void PrintTo(const PlayCase& c, std::ostream* os) {
  *os << "child " << c.child << " on " << c.w << "x" << c.h << ", target at " << c.targetY;
}

// Compares the ratio in whole numbers: 1080 * 16 = 1920 * 9 = 17280 gives _phone, while 1536 * 16
// = 24576 against 18432 gives _wide. The height is negated because a test name cannot hold a minus
// sign, so child 7 with its target at -3 becomes child7_phone_target3.
std::string playName(const ::testing::TestParamInfo<PlayCase>& info) {
  return "child" + std::to_string(info.param.child) + (info.param.w * 16 == info.param.h * 9 ? "_phone" : "_wide") +
         "_target" + std::to_string(int(-info.param.targetY));
}

class PatternPlay : public BuiltPatterns, public ::testing::WithParamInterface<PlayCase> {
 protected:
  static constexpr float kStartY = 9.24f;     // the waiting ball's centre
  static constexpr float kFall = 30;          // units/s^2: a mid-level push on the ball
  static constexpr int kHold = 10;            // frames a stopped ball stays in the target
  static constexpr int kStarts = 76;          // drops, one every kEvery frames
  static constexpr int kEvery = 5;

  struct Drop {
    GameObject* ball;
    Probe* probe;
    int start;
    bool through;  // falls past the target to the bottom; otherwise stops in the target
    int held = 0;
    bool done = false;
  };
  std::vector<Drop> drops;
  GameObject* waiting = nullptr;
  Probe* waitingProbe = nullptr;

  GameObject* makeProbe(Scene& s, const std::string& name, Vec3 at) {
    GameObject* g = s.CreateObject(name);
    g->transform.localPosition = at;
    auto* rb = g->AddComponent<platform::Rigidbody2D>();
    rb->gravityScale = 0;
    Collider2D::AddCircle(g, 0.5f, true);
    g->AddComponent<Probe>();
    return g;
  }
  // Far from everything and from each other.
  static Vec3 parked(size_t k) { return {500.0f + 4.0f * float(k), 500, 0}; }

  void run() {
    const PlayCase& c = GetParam();
    useScreen(c.w, c.h);
    buildContent([&](Scene& s) {
      waiting = makeProbe(s, "waiting", {0, kStartY, 0});
      for (int k = 0; k < kStarts; ++k)
        for (bool through : {true, false}) {
          // Both kinds share a start frame and so the same fall. The list's size before the push
          // is the index that place later passes to parked, so each ball keeps one parking spot.
          // Start frames go from 5 for k = 0 to 380 for k = 75.
          GameObject* g = makeProbe(s, "drop", parked(drops.size()));
          drops.push_back({g, g->GetComponent<Probe>(), kEvery * (k + 1), through});
        }
    });
    waitingProbe = waiting->GetComponent<Probe>();
    frames(2);
    child(c.child)->SetActive(true);
    target->transform.setPosition({0, c.targetY, 0});
    // The last drops start at frame 380 and have 59 frames left. A fall from 9.24 to below -13
    // takes 37 of them (15 * t * t = 22.24 at t = 1.22 s), so even the last through drop gets out
    // at the bottom.
    const int total = kEvery * kStarts + 60;
    for (int f = 0; f < total; ++f) {
      for (size_t k = 0; k < drops.size(); ++k) place(drops[k], k, f);
      frames(1);
    }
  }

  void place(Drop& d, size_t k, int f) {
    if (d.done || f < d.start) {
      d.ball->transform.setPosition(parked(k));
      return;
    }
    float t = float(f - d.start) / 30.0f;
    // The height comes from the drop's age and is not accumulated, at 30 frames a second: after 27
    // frames t = 0.9 and the ball is at 9.24 - 12.15 = -2.91; one frame later it is past a target
    // at -3 and is stopped there.
    float yy = kStartY - 0.5f * kFall * t * t;
    // Read anew each frame because a pattern can move the target during the run; a stopped ball
    // then goes up with a target that rises.
    float ty = target->transform.position().y;
    if (!d.through && yy <= ty) {
      yy = ty;
      if (++d.held > kHold) d.done = true;
    }
    if (d.through && yy < -13) d.done = true;
    d.ball->transform.setPosition({0, yy, 0});
  }

  // A single entry makes a drop count as dead, and its fall goes on regardless, so a through drop
  // that meets several pieces still counts once. For stopped drops, meetings while they rest in
  // the target count too.
  int count(bool through, bool died) const {
    int n = 0;
    for (const Drop& d : drops)
      if (d.through == through && (d.probe->enemies > 0) == died) ++n;
    return n;
  }
};

// Patterns whose only danger waits below the target: the target itself moves, or nothing does.
bool dangerOnlyBelowTarget(size_t child) { return child == 30 || child == 31 || child == 32; }

TEST_P(PatternPlay, DropsThroughThePatternMeetItsPiecesButSomeGetThrough) {
  const PlayCase& c = GetParam();
  run();
  EXPECT_EQ(waitingProbe->enemies, 0) << "the waiting ball is never reached";
  int stoppedDied = count(false, true), stoppedLived = count(false, false);
  int throughDied = count(true, true);
  // This child has no pieces, so nothing may die; the return skips the checks below, which demand
  // deaths.
  if (c.child == 0) {
    EXPECT_EQ(throughDied + stoppedDied, 0);
    return;
  }
  EXPECT_GT(throughDied, 0) << "a ball dropped down the line meets the pieces";
  EXPECT_GT(stoppedLived, 0) << "a well-timed drop reaches the target; " << stoppedDied << " of "
                             << stoppedDied + stoppedLived << " died";
  if (!dangerOnlyBelowTarget(c.child)) {
    EXPECT_GT(stoppedDied, 0) << "a badly timed drop dies before reaching the target";
  }
}

// Gives 35 * 3 = 105 runs. Every child is played on both screen shapes, and on the phone shape at
// two target heights, which playName keeps apart by the target suffix.
std::vector<PlayCase> playCases() {
  std::vector<PlayCase> v;
  for (size_t i = 0; i < 35; ++i) {
    v.push_back({i, 1080, 1920, -3});
    v.push_back({i, 1536, 2048, -5});
    v.push_back({i, 1080, 1920, -2});
  }
  return v;
}

INSTANTIATE_TEST_SUITE_P(Children, PatternPlay, ::testing::ValuesIn(playCases()), playName);

}  // namespace
