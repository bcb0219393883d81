// Bouncing sliders: strict bounds, the second test winning, closing pairs' speeds and their
// reopening, the composites' placing, and the pulsing block with its lift of the target.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <type_traits>
#include <vector>

#include "enemies/bouncing_blocks.h"
#include "enemies/closing_pairs.h"
#include "hazard_fixture.h"

using namespace hazard_test;

namespace {

constexpr float kLeave = std::numeric_limits<float>::quiet_NaN();

// Where a slider's moving pieces are: the block is the pattern itself (moving sideways or up and
// down), a pair is cube_negetive and cube_positive, the mirrored pair cube1 and cube2.
enum class Layout { Block, UpDownBlock, Pair, Mirror };

struct Kind {
  Maker make;
  Layout layout;
};

const Kind kSlider1{make<enemy1_script>, Layout::Block};
const Kind kRiser11{make<enemy11_script>, Layout::UpDownBlock};
const Kind kPair2{make<enemy2_script>, Layout::Pair};
const Kind kPair3{make<enemy3_script>, Layout::Pair};
const Kind kPair4{make<enemy4_script>, Layout::Pair};
const Kind kMirror21{make<enemy21_script>, Layout::Mirror};

struct Built {
  GameObject* pattern = nullptr;
  std::vector<GameObject*> pieces;  // the moving pieces, in the behaviour's order
  bool vertical = false;            // the coordinate that the bounds test
};

class Sliders : public HazardScene {
 protected:
  Built built;

  // A pattern of `kind` whose (first) piece has local scale `scale`; a second piece gets `scale2`.
  void build(Kind kind, Vec3 scale, Vec3 scale2 = {1, 0.8f, 0.8f}) {
    load([&](Scene& s) {
      built.pattern = kind.make(*this, s);
      switch (kind.layout) {
        case Layout::Block:
        case Layout::UpDownBlock:
          built.pattern->transform.localScale = scale;
          built.pieces = {built.pattern};
          built.vertical = kind.layout == Layout::UpDownBlock;
          break;
        case Layout::Pair:
          built.pieces = {piece(s, "cube_negetive", built.pattern, scale, {-3, 0, 0}),
                          piece(s, "cube_positive", built.pattern, scale, {3, 0, 0})};
          break;
        case Layout::Mirror:
          built.pieces = {piece(s, "cube1", built.pattern, scale, {-4, 0, 0}),
                          piece(s, "cube2", built.pattern, scale2, {4, 0, 0})};
          break;
      }
    });
    built.pattern->SetActive(true);
  }
  float coord(size_t i) const { return built.vertical ? y(built.pieces[i]) : x(built.pieces[i]); }
  void place(size_t i, float v) {
    if (built.vertical) setY(built.pieces[i], v);
    else setX(built.pieces[i], v);
  }
};

// ---- bounds are strict -----------------------------------------------------------------

struct Step {
  std::vector<float> place;   // per piece; kLeave keeps it where it is
  size_t watch;               // the piece whose coordinate is expected
  std::vector<float> expect;  // after each frame
};

struct BoundCase {
  const char* name;
  Kind kind;
  Vec3 scale;
  std::vector<Step> steps;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class StrictBounds : public Sliders, public ::testing::WithParamInterface<BoundCase> {};

// W = 5. Each case puts a piece one step short of a bound, so that the step lands exactly on
// it: the piece carries on for one more step and only turns once it is past.
TEST_P(StrictBounds, PieceOnTheBoundKeepsItsStep) {
  const BoundCase& c = GetParam();
  build(c.kind, c.scale);
  for (const Step& st : c.steps) {
    for (size_t i = 0; i < st.place.size(); ++i)
      if (!std::isnan(st.place[i])) place(i, st.place[i]);
    for (size_t f = 0; f < st.expect.size(); ++f) {
      frames(1);
      EXPECT_NEAR(coord(st.watch), st.expect[f], 1e-4f) << "frame " << f;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrictBounds,
    ::testing::Values(
        // Bounds +-(W - 1): the block is 2 wide.
        BoundCase{"SliderRight", kSlider1, {2, 0.6f, 0.6f}, {{{3.9f}, 0, {4.0f, 4.1f, 4.0f, 3.9f}}}},
        BoundCase{"SliderLeft", kSlider1, {2, 0.6f, 0.6f},
                  {{{4.1f}, 0, {4.2f}}, {{-3.9f}, 0, {-4.0f, -4.1f, -4.0f}}}},
        // Bounds 7.5 - 0.5 and 0.5 - 9.5: the block is 1 high.
        BoundCase{"RiserTop", kRiser11, {1.4f, 1, 1}, {{{6.9f}, 0, {7.0f, 7.1f, 7.0f}}}},
        BoundCase{"RiserBottom", kRiser11, {1.4f, 1, 1},
                  {{{7.1f}, 0, {7.2f}}, {{-8.9f}, 0, {-9.0f, -9.1f, -9.0f}}}},
        // The centre-line test: a 2-wide cube whose right edge reaches x = 0 at x = -1.
        BoundCase{"PairCentreLine", kPair2, {2, 0.8f, 0.8f}, {{{-1.1f, 1.1f}, 0, {-1.0f, -0.9f, -1.0f}}}},
        // The screen-edge test, reached while opening at 0.5: first turn the pair open.
        BoundCase{"PairScreenEdge", kPair3, {2, 0.8f, 0.8f},
                  {{{-0.5f, 0.5f}, 0, {-0.4f}}, {{-3.5f, 3.5f}, 0, {-4.0f, -4.5f, -4.4f}}}},
        // Fixed bounds +-(6.5 - 0.5) for the mirrored pair, each cube against its own.
        BoundCase{"MirrorFirstCube", kMirror21, {1, 0.8f, 0.8f}, {{{5.9f, 0}, 0, {6.0f, 6.1f, 6.0f}}}},
        BoundCase{"MirrorSecondCube", kMirror21, {1, 0.8f, 0.8f},
                  {{{6.05f, 0}, 1, {0.1f}}, {{0, 5.9f}, 1, {6.0f, 6.1f, 6.0f}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- both tests true: the second wins ----------------------------------------------------

struct BothCase {
  const char* name;
  Kind kind;
  Vec3 scale;
  float start;   // kLeave: where activation puts it
  float lo, hi;  // where it hovers
};

void PrintTo(const BothCase& c, std::ostream* os) { *os << c.name; }

class SecondTestWins : public Sliders, public ::testing::WithParamInterface<BothCase> {};

// A piece wider than the room between its bounds satisfies both tests near the middle; the
// one applied last decides, so it hovers at that test's bound instead of the other's.
TEST_P(SecondTestWins, PieceHoversAtTheSecondBound) {
  const BothCase& c = GetParam();
  build(c.kind, c.scale);
  if (!std::isnan(c.start)) place(0, c.start);
  frames(20);
  for (int f = 0; f < 40; ++f) {
    frames(1);
    ASSERT_GE(coord(0), c.lo) << "frame " << f;
    ASSERT_LE(coord(0), c.hi) << "frame " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondTestWins,
    ::testing::Values(
        // 12 wide, W = 5: right bound -1, left bound +1.
        BothCase{"Slider", kSlider1, {12, 0.6f, 0.6f}, kLeave, 0.85f, 1.15f},
        // 18 high: top bound -1.5, bottom bound -0.5.
        BothCase{"Riser", kRiser11, {1, 18, 1}, kLeave, -0.65f, -0.35f},
        // 6 wide: opening below x = -3 is overruled by closing below x = -2.
        BothCase{"Pair", kPair2, {6, 0.8f, 0.8f}, -2.5f, -2.15f, -1.85f},
        // 14 wide against +-6.5: bounds -0.5 and +0.5.
        BothCase{"Mirror", kMirror21, {14, 0.8f, 0.8f}, 0, 0.35f, 0.65f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- closing pairs -----------------------------------------------------------------------

struct PairCase {
  const char* name;
  Kind kind;
  float vClose, vOpen;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class ClosingPairs : public Sliders, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ClosingPairs, CloseAndOpenAtTheirOwnSpeedsInMirror) {
  const PairCase& c = GetParam();
  build(c.kind, {2, 0.8f, 0.8f});
  GameObject* neg = built.pieces[0];
  GameObject* pos = built.pieces[1];
  std::set<long> closing, opening;
  bool bounced = false;
  for (int f = 0; f < 300; ++f) {
    float n0 = x(neg), p0 = x(pos);
    frames(1);
    float dn = x(neg) - n0, dp = x(pos) - p0;
    ASSERT_NEAR(dp, -dn, 1e-4f) << "the right cube mirrors the left, frame " << f;
    if (f == 0) {
      EXPECT_NEAR(dn, 0.1f, 1e-4f) << "a fresh pair first closes at 0.1";
    }
    if (dn < 0) bounced = true;
    if (!bounced) continue;
    long milli = std::lround(std::fabs(dn) * 1000);
    (dn > 0 ? closing : opening).insert(milli);
    // Never past the centre line or the screen edge by more than one step.
    ASSERT_LE(x(neg), -1 + c.vClose + 1e-4f);
    ASSERT_GE(x(neg), 1 - W() - c.vOpen - 1e-4f);
  }
  EXPECT_EQ(closing, std::set<long>{std::lround(c.vClose * 1000)});
  EXPECT_EQ(opening, std::set<long>{std::lround(c.vOpen * 1000)});
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingPairs,
                         ::testing::Values(PairCase{"enemy2", kPair2, 0.1f, 0.1f},
                                           PairCase{"enemy3", kPair3, 0.1f, 0.5f},
                                           PairCase{"enemy4", kPair4, 0.5f, 0.1f},
                                           PairCase{"enemy22_set1", Kind{make<enemy22_set1_script>, Layout::Pair}, 0.1f, 0.5f},
                                           PairCase{"enemy22_set2", Kind{make<enemy22_set2_script>, Layout::Pair}, 0.5f, 0.1f},
                                           PairCase{"enemy23_set1", Kind{make<enemy23_set1_script>, Layout::Pair}, 0.1f, 0.5f},
                                           PairCase{"enemy23_set2", Kind{make<enemy23_set2_script>, Layout::Pair}, 0.5f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sliders, PairResumesTheDirectionItHadWhenDeactivated) {
  build(kPair4, {2, 0.8f, 0.8f});
  // Run until it opens (0.1 a frame), then stop it half way.
  while (true) {
    float before = x(built.pieces[0]);
    frames(1);
    if (x(built.pieces[0]) < before && x(built.pieces[0]) < -2) break;
  }
  built.pattern->SetActive(false);
  frames(5);
  built.pattern->SetActive(true);
  float before = x(built.pieces[0]);
  frames(1);
  EXPECT_NEAR(x(built.pieces[0]) - before, -0.1f, 1e-4f);
}

// ---- composites ------------------------------------------------------------------------

struct CompositeCase {
  const char* name;
  bool stacked;  // enemy22_script; otherwise enemy23_script
  size_t set;    // 0: set1, 1: set2
  float vClose, vOpen;
};

void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.name; }

class Composites : public HazardScene, public ::testing::WithParamInterface<CompositeCase> {
 protected:
  GameObject* root = nullptr;
  GameObject* sets[2]{};

  void build(bool stacked) {
    load([&](Scene& s) {
      if (stacked) {
        root = pattern<enemy22_script>(s);
        sets[0] = piece(s, "set1", root);
        sets[0]->AddComponent<enemy22_set1_script>();
        sets[1] = piece(s, "set2", root);
        sets[1]->AddComponent<enemy22_set2_script>();
      } else {
        root = pattern<enemy23_script>(s);
        sets[0] = piece(s, "set1", root);
        sets[0]->AddComponent<enemy23_set1_script>();
        sets[1] = piece(s, "set2", root);
        sets[1]->AddComponent<enemy23_set2_script>();
      }
      for (GameObject* set : sets) {
        set->transform.localPosition = {7, 7, 0};  // wherever the scene left them
        piece(s, "cube_negetive", set, {2, 0.7f, 0.7f}, {-3, 0.5f, 0});
        piece(s, "cube_positive", set, {2, 0.7f, 0.7f}, {3, 0.5f, 0});
      }
    });
  }
  int pos1() const {
    if (auto* b = root->GetComponent<enemy22_script>()) return b->pos1;
    return root->GetComponent<enemy23_script>()->pos1;
  }
};

TEST_P(Composites, ActivationPlacesTheRowsAndClosesBothPairs) {
  const CompositeCase& c = GetParam();
  build(c.stacked);
  for (int round = 0; round < 3; ++round) {
    root->SetActive(true);
    int row = pos1();
    EXPECT_GE(row, 3);
    EXPECT_LE(row, 5);
    EXPECT_EQ(root->transform.position(), Vec3(0, float(row), 0));
    EXPECT_EQ(sets[0]->transform.localPosition, Vec3(0, c.stacked ? 1.0f : 0.0f, 0));
    EXPECT_EQ(sets[1]->transform.localPosition, Vec3(0, c.stacked ? -1.0f : 0.0f, 0));
    for (GameObject* set : sets)
      for (size_t k = 0; k < 2; ++k) EXPECT_EQ(set->child(k)->transform.localPosition, Vec3(0, 0, 0));
    frames(37 + round * 11);
    root->SetActive(false);
    frames(3);
  }
}

// Shut on the centre line, a pair is past its centre test after its first step, whichever way
// that step went, and opens at its own speed.
TEST_P(Composites, ClosedPairOpensOnItsFirstFrame) {
  const CompositeCase& c = GetParam();
  build(c.stacked);
  GameObject* neg = sets[c.set]->child(0);
  root->SetActive(true);
  frames(1);
  EXPECT_NEAR(x(neg), 0.1f, 1e-4f) << "a fresh pair steps 0.1 towards the centre first";
  frames(1);
  EXPECT_NEAR(x(neg), 0.1f - c.vOpen, 1e-4f);

  // Now leave it while it is closing, and bring it back shut.
  for (int guard = 0; guard < 400; ++guard) {
    float before = x(neg);
    frames(1);
    if (x(neg) > before && x(neg) < -1.5f) break;
  }
  root->SetActive(false);
  root->SetActive(true);
  frames(1);
  EXPECT_NEAR(x(neg), c.vClose, 1e-4f);
  frames(1);
  EXPECT_NEAR(x(neg), c.vClose - c.vOpen, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Composites,
                         ::testing::Values(CompositeCase{"enemy22_set1", true, 0, 0.1f, 0.5f},
                                           CompositeCase{"enemy22_set2", true, 1, 0.5f, 0.1f},
                                           CompositeCase{"enemy23_set1", false, 0, 0.1f, 0.5f},
                                           CompositeCase{"enemy23_set2", false, 1, 0.5f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- single blocks -----------------------------------------------------------------------

TEST_F(Sliders, SideBlockRestartsFromTheMiddleButKeepsItsDirection) {
  build(kSlider1, {2, 0.6f, 0.6f});
  frames(60);  // right bound at 4 after 40 frames: heading left now
  float before = x(built.pieces[0]);
  frames(1);
  ASSERT_LT(x(built.pieces[0]), before);
  built.pattern->SetActive(false);
  built.pattern->SetActive(true);
  EXPECT_EQ(x(built.pieces[0]), 0);
  frames(1);
  EXPECT_NEAR(x(built.pieces[0]), -0.1f, 1e-5f);
}

TEST_F(Sliders, SideBlockBoundsFollowTheScreenWidth) {
  build(kSlider1, {2, 0.6f, 0.6f});
  float reach = 0;
  for (int f = 0; f < 200; ++f) { frames(1); reach = std::max(reach, x(built.pieces[0])); }
  EXPECT_NEAR(reach, 4.1f, 1e-3f);
  rig->device.setScreen(1500, 2000);  // W = 7.5 from the next test on
  for (int f = 0; f < 400; ++f) { frames(1); reach = std::max(reach, x(built.pieces[0])); }
  EXPECT_NEAR(reach, 6.6f, 0.051f);
}

TEST_F(Sliders, RiserGoesToTheMiddleOnActivation) {
  build(kRiser11, {1.4f, 1, 1});
  frames(30);
  built.pattern->SetActive(false);
  built.pattern->SetActive(true);
  EXPECT_EQ(built.pattern->transform.position(), Vec3(0, 0, 0));
}

// ---- pulsing block -----------------------------------------------------------------------

class PulsingBlock : public HazardScene {
 protected:
  GameObject* block = nullptr;
  void SetUp() override {
    HazardScene::SetUp();
    load([&](Scene& s) { block = pattern<enemy17_script>(s, {1.4f, 0.5f, 0.5f}); });
  }
};

// The height grows by 0.1 sin(t) a frame: up by 2 after half a period, back after a whole one.
TEST_F(PulsingBlock, HeightPulsesAndCarriesOverToTheNextTarget) {
  block->SetActive(true);
  frames(31);
  EXPECT_NEAR(block->transform.localScale.y, 2.5f, 0.01f);
  EXPECT_FLOAT_EQ(block->transform.localScale.x, 1.4f);
  block->SetActive(false);
  frames(10);
  block->SetActive(true);
  EXPECT_NEAR(block->transform.localScale.y, 2.5f, 0.01f) << "activation does not reset the height";
  float before = block->transform.localScale.y;
  frames(1);
  EXPECT_NEAR(block->transform.localScale.y - before, 0.1f * std::sin(3.2f), 1e-4f) << "the phase carries on";
  frames(31);
  EXPECT_NEAR(block->transform.localScale.y, 0.5f, 0.01f);
}

// The bounds are tested with the height that this frame's pulse has just set. The block is put
// where its top, after the move, lies between the old and the new height's bound: a growing
// block turns there, a shrinking one goes on (where the old height would have turned it).
class PulseBounds : public PulsingBlock, public ::testing::WithParamInterface<int> {};

TEST_P(PulseBounds, TopBoundUsesTheHeightJustSet) {
  const int warmup = GetParam();
  block->SetActive(true);
  frames(warmup);  // still rising, well below the top
  float s0 = block->transform.localScale.y;
  float s1 = s0 + 0.1f * std::sin(0.1f * float(warmup + 1));
  bool growing = s1 > s0;
  float between = 7.5f - (s0 + s1) / 4;  // half way between 7.5 - s1/2 and 7.5 - s0/2
  setY(block, between - 0.1f);
  frames(1);
  ASSERT_NEAR(y(block), between, 1e-5f);
  frames(1);
  EXPECT_NEAR(y(block) - between, growing ? -0.1f : 0.1f, 1e-4f) << (growing ? "growing" : "shrinking");
}

// Frame 1 of the pulse grows the block; frame 41 shrinks it.
INSTANTIATE_TEST_SUITE_P(Phases, PulseBounds, ::testing::Values(0, 40));

struct LiftCase {
  float placed, after;
};

void PrintTo(const LiftCase& c, std::ostream* os) { *os << "target at " << c.placed; }

class TargetLift : public PulsingBlock, public ::testing::WithParamInterface<LiftCase> {};

// The target is placed after the pattern's activation (as a new drop does); the next frame lifts
// a target that is strictly below -1 by 4, once.
TEST_P(TargetLift, LowTargetIsLiftedOnce) {
  block->SetActive(true);
  target->transform.setPosition({0.5f, GetParam().placed, 0});
  frames(1);
  Vec3 once = target->transform.position();
  EXPECT_NEAR(once.y, GetParam().after, 1e-5f);
  frames(5);
  EXPECT_EQ(target->transform.position(), once);
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetLift,
                         ::testing::Values(LiftCase{-5, -1}, LiftCase{-3, 1}, LiftCase{-1.01f, 2.99f},
                                           LiftCase{-1, -1}, LiftCase{0, 0}, LiftCase{2, 2}));

TEST_F(PulsingBlock, ActivationLiftsALowTargetBeforeTheFirstFrame) {
  target->transform.setPosition({0, -4, 0});
  block->SetActive(true);
  EXPECT_EQ(target->transform.position(), Vec3(0, 0, 0));
  EXPECT_EQ(block->transform.position(), Vec3(0, 0, 0));
}

}  // namespace
