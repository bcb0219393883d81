// Pivot rotors, hanging shells, swinging arms and pulsing bars: where each is placed and when,
// how far and how often it swings, and what it keeps between targets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/pivots.h"
#include "hazard_fixture.h"

using namespace hazard_test;

namespace {

// ---- constant rotors ---------------------------------------------------------------------

struct Rotor {
  Vec3 place;  // world position after each activation
  float rate;  // degrees per frame, counter-clockwise positive
};

struct RotorCase {
  const char* name;
  bool twoBars;  // enemy16_script turns its two children; enemy15_script its own object
  std::vector<Rotor> rotors;
};

void PrintTo(const RotorCase& c, std::ostream* os) { *os << c.name; }

class Rotors : public HazardScene, public ::testing::WithParamInterface<RotorCase> {
 protected:
  GameObject* root = nullptr;
  std::vector<GameObject*> bars;
  void SetUp() override {
    HazardScene::SetUp();
    load([&](Scene& s) {
      if (GetParam().twoBars) {
        root = pattern<enemy16_script>(s);
        bars = {piece(s, "bar1", root, {7, 0.5f, 0.5f}), piece(s, "bar2", root, {7, 0.5f, 0.5f})};
      } else {
        // The rotor is the pattern object itself here, so bars aliases root: moving or switching
        // off one does the same to the other, and the loops in the test serve both layouts.
        root = pattern<enemy15_script>(s, {8, 0.5f, 0.5f});
        bars = {root};
      }
    });
  }
};

// Each rotor turns at its own rate about its own point; a new target puts the rotors back on
// their points, but their angles carry on.
TEST_P(Rotors, TurnAtTheirRatesAboutFixedPoints) {
  const RotorCase& c = GetParam();
  root->SetActive(true);
  std::vector<AngleTracker> angles;
  for (size_t i = 0; i < bars.size(); ++i) {
    EXPECT_EQ(bars[i]->transform.position(), c.rotors[i].place) << "rotor " << i;
    // Tracking starts right after activation, so every angle below is the turn since that moment.
    // It has to be updated each frame: at rate 2 the second bar has turned 200 degrees by frame
    // 100, which a plain angle difference could not tell from -160.
    angles.emplace_back(bars[i]);
  }
  for (int f = 1; f <= 100; ++f) {
    frames(1);
    for (size_t i = 0; i < bars.size(); ++i) ASSERT_NEAR(angles[i].update(), c.rotors[i].rate * f, 1e-2f) << "rotor " << i;
  }
  for (size_t i = 0; i < bars.size(); ++i)
    EXPECT_EQ(bars[i]->transform.position(), c.rotors[i].place) << "turning does not move the pivot";
  root->SetActive(false);
  for (GameObject* b : bars) b->transform.setPosition({3, 3, 0});
  root->SetActive(true);
  frames(1);
  for (size_t i = 0; i < bars.size(); ++i) {
    EXPECT_EQ(bars[i]->transform.position(), c.rotors[i].place) << "placed again for each target";
    // 100 frames before the pause plus one after it. For a rate of -1 that makes -101, which a
    // rotor whose angle had been reset would miss.
    EXPECT_NEAR(angles[i].update(), c.rotors[i].rate * 101, 1e-2f) << "its angle carries on";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Rotors,
                         ::testing::Values(RotorCase{"enemy15", false, {{{-2.5f, 4.5f, 0}, -1}}},
                                           RotorCase{"enemy16", true, {{{-2.5f, 5, 0}, -1}, {{2.5f, -1, 0}, 2}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- hanging shells ----------------------------------------------------------------------

struct ShellCase {
  const char* name;
  Maker make;
  // A sine step of amplitude k with a period of 112.2 frames advances its phase by 2 pi / 112.2 =
  // 0.056 a frame, and the steps sum to k / sin(0.028): k = 2.5 gives 89.3 degrees and k = 5 gives
  // 178.6.
  float reach;  // degrees
};

void PrintTo(const ShellCase& c, std::ostream* os) { *os << c.name; }

class HangingShells : public HazardScene, public ::testing::WithParamInterface<ShellCase> {
 protected:
  GameObject *root = nullptr, *shell1 = nullptr, *shell2 = nullptr;
  void SetUp() override {
    HazardScene::SetUp();
    load([&](Scene& s) {
      root = GetParam().make(*this, s);
      shell1 = piece(s, "cube1shell", root);
      // The shell turns and carries the bar with it. Once activation has set the bar's centre 3
      // units from the shell, its length of 7 leaves the pivot half a unit inside the bar's end.
      piece(s, "cube1", shell1, {0.6f, 7, 0.6f});
      shell2 = piece(s, "cube2shell", root);
      piece(s, "cube2", shell2, {0.6f, 7, 0.6f});
    });
  }
};

TEST_P(HangingShells, PlacedOnceAtCreationOnly) {
  root->SetActive(true);
  EXPECT_EQ(shell1->transform.position(), Vec3(-6, 3, 0));
  EXPECT_EQ(shell1->child(0)->transform.localPosition, Vec3(0, -3, 0));
  EXPECT_EQ(shell2->transform.position(), Vec3(6, 3, 0));
  EXPECT_EQ(shell2->child(0)->transform.localPosition, Vec3(0, 3, 0));
  frames(10);
  root->SetActive(false);
  shell1->transform.setPosition({-5, 2, 0});
  root->SetActive(true);
  EXPECT_EQ(shell1->transform.position(), Vec3(-5, 2, 0)) << "activation does not place the shells";
}

// The first shell swings counter-clockwise to its reach and back once every 112.2 frames, the
// second the mirror of it; a new target finds them mid-swing.
TEST_P(HangingShells, SwingInOppositeSensesAndCarryOn) {
  const ShellCase& c = GetParam();
  root->SetActive(true);
  AngleTracker a1(shell1), a2(shell2);
  float peak = 0;
  int peakFrame = 0;
  for (int f = 1; f <= 112; ++f) {
    // f counts active frames only; the 7 frames of the pause run uncounted. A phase that kept
    // running through them would bring the swing back at about f = 105 instead of 112.
    if (f == 30) {
      root->SetActive(false);
      frames(7);
      root->SetActive(true);
    }
    frames(1);
    float v1 = a1.update(), v2 = a2.update();
    ASSERT_NEAR(v2, -v1, 1e-3f) << "frame " << f;
    // Discrete steps do not cancel exactly, so the angle can end a few hundredths of a degree
    // below zero: for k = 2.5 it is about -0.01 after 112 frames.
    ASSERT_GE(v1, -0.05f) << "frame " << f;
    if (v1 > peak) { peak = v1; peakFrame = f; }
  }
  EXPECT_NEAR(peak, c.reach, 0.2f);
  EXPECT_NEAR(peakFrame, 56, 1.5f);
  EXPECT_NEAR(a1.total, 0, 0.5f) << "back after a period: the pause did not restart the phase";
}

INSTANTIATE_TEST_SUITE_P(Cases, HangingShells,
                         ::testing::Values(ShellCase{"enemy18", make<enemy18_script>, 89.3f},
                                           ShellCase{"enemy19", make<enemy19_script>, 89.3f},
                                           ShellCase{"enemy34", make<enemy34_script>, 178.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- swinging arms -----------------------------------------------------------------------

struct ArmCase {
  const char* name;
  Maker make;
  bool aboveTarget;  // the pivot is placed 5 above the target; otherwise at (0, 9)
  Vec3 sphere;   // local position of sphere1 after activation
  float k;       // signed factor: the sense of the first swing
  // A positive k starts the arm counter-clockwise, which lifts a sphere on the right of the pivot
  // and lowers one on the left, so overTop is true just when k and sphere.x have the same sign.
  bool overTop;  // the sphere first rises above the pivot
};

void PrintTo(const ArmCase& c, std::ostream* os) { *os << c.name; }

class SwingingArm : public HazardScene, public ::testing::WithParamInterface<ArmCase> {
 protected:
  GameObject *pivot = nullptr, *sphere = nullptr;
  void SetUp() override {
    HazardScene::SetUp();
    load([&](Scene& s) {
      pivot = GetParam().make(*this, s);
      // No case expects the sphere at (1, 1), so it can pass the position checks only if
      // activation moved it.
      sphere = piece(s, "sphere1", pivot, {1.5f, 1.5f, 1.5f}, {1, 1, 0});
    });
  }
  // Uses the target's present height, so it gives the right answer only while the target still
  // stands where activation found it: with the target at -4 the high pivot is at 1.
  Vec3 pivotPlace() const { return GetParam().aboveTarget ? Vec3(0, y(target) + 5, 0) : Vec3(0, 9, 0); }
};

TEST_P(SwingingArm, PlacedOnActivationAndSwingsHalfATurn) {
  const ArmCase& c = GetParam();
  target->transform.setPosition({0, -4, 0});
  pivot->SetActive(true);
  EXPECT_EQ(pivot->transform.position(), pivotPlace());
  EXPECT_EQ(sphere->transform.localPosition, c.sphere);
  AngleTracker a(pivot);
  float far = 0;
  for (int f = 1; f <= 112; ++f) {
    frames(1);
    float v = a.update();
    // By frame 10 the arm has turned about 15 degrees, enough to tell up from down and well before
    // it turns back near frame 56.
    if (f == 10) {
      EXPECT_EQ(sphere->transform.position().y > y(pivot), c.overTop);
    }
    ASSERT_GE(c.k > 0 ? v : -v, -0.05f) << "one sense only, frame " << f;
    if (std::fabs(v) > std::fabs(far)) far = v;
  }
  EXPECT_NEAR(far, std::copysign(178.6f, c.k), 0.2f);
  EXPECT_NEAR(a.total, 0, 0.5f);
}

// The pivot keeps its angle and phase; only the pivot's place and the sphere's are redone. A
// swing interrupted by a new target still comes back to its start 112 active frames after it
// began, as it would not if the phase had restarted.
TEST_P(SwingingArm, NewTargetFindsTheArmMidSwing) {
  pivot->SetActive(true);
  AngleTracker a(pivot);
  for (int f = 0; f < 35; ++f) { frames(1); a.update(); }
  float before = zAngle(pivot);
  pivot->SetActive(false);
  frames(4);
  sphere->transform.localPosition = {0, 0, 0};
  pivot->SetActive(true);
  EXPECT_EQ(zAngle(pivot), before);
  EXPECT_EQ(sphere->transform.localPosition, GetParam().sphere);
  // 77 more active frames complete the 112. With a restarted phase they would add about 122
  // degrees to the 125 already turned, and the total would end near 247 instead of 0.
  for (int f = 35; f < 112; ++f) { frames(1); a.update(); }
  EXPECT_NEAR(a.total, 0, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwingingArm,
                         ::testing::Values(ArmCase{"enemy24", make<enemy24_script>, false, {5, 0, 0}, 5, true},
                                           ArmCase{"enemy25_script2", make<enemy25_script2>, false, {-4, 0, 0}, 5, false},
                                           ArmCase{"enemy26_script1", make<enemy26_script1>, false, {6, 0, 0}, -5, false},
                                           ArmCase{"enemy26_script2", make<enemy26_script2>, false, {-4, 0, 0}, 5, false},
                                           ArmCase{"enemy35", make<enemy35_script>, true, {5, 0, 0}, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both arms are disturbed after activation and before any frame. Only enemy26_script2 restores
// itself on its first frame; enemy25_script2, which activates to the same places, keeps the
// disturbed ones and shows that running a frame does not restore an arm by itself.
TEST_F(HazardScene, ShortArmOfPatternTwentySixIsPlacedAgainBeforeItsFirstFrame) {
  GameObject *late = nullptr, *plain = nullptr;
  load([&](Scene& s) {
    late = pattern<enemy26_script2>(s);
    piece(s, "sphere1", late);
    plain = pattern<enemy25_script2>(s);
    piece(s, "sphere1", plain);
  });
  late->SetActive(true);
  plain->SetActive(true);
  for (GameObject* p : {late, plain}) {
    p->transform.setPosition({3, 3, 0});
    p->child(0)->transform.localPosition = {1, 1, 0};
  }
  frames(1);
  EXPECT_EQ(late->transform.position(), Vec3(0, 9, 0));
  EXPECT_EQ(late->child(0)->transform.localPosition, Vec3(-4, 0, 0));
  EXPECT_EQ(plain->transform.position(), Vec3(3, 3, 0));
  EXPECT_EQ(plain->child(0)->transform.localPosition, Vec3(1, 1, 0));
}

TEST_F(HazardScene, HighArmPivotIsTakenFromTheTargetAtActivation) {
  GameObject* pivot = nullptr;
  load([&](Scene& s) {
    pivot = pattern<enemy35_script>(s);
    piece(s, "sphere1", pivot);
  });
  target->transform.setPosition({0, -2, 0});
  pivot->SetActive(true);
  // A pivot that followed the target would move to 0; one fixed at activation stays at -2 + 5 = 3.
  target->transform.setPosition({0, -5, 0});  // the new drop's target, placed after
  frames(20);
  EXPECT_EQ(pivot->transform.position(), Vec3(0, 3, 0));
}

// ---- pulsing bars ------------------------------------------------------------------------

TEST_F(HazardScene, BarsPulseInStepAndImposeTheirThickness) {
  GameObject *root = nullptr, *neg = nullptr, *pos = nullptr;
  load([&](Scene& s) {
    root = pattern<enemy27_script>(s);
    neg = piece(s, "cube_negetive", root, {5, 2, 2}, {-4, 0, 0});
    // The bars start with different thicknesses, 2 and 3, so their equal scales later can only
    // come from the behaviour writing y and z.
    pos = piece(s, "cube_positive", root, {5, 3, 3}, {4, 0, 0});
  });
  root->SetActive(true);
  float row = y(root);
  EXPECT_GE(row, 2);
  EXPECT_LE(row, 6);
  float lo = 100, hi = 0;
  for (int f = 1; f <= 63; ++f) {
    frames(1);
    // The phase advances before the width is set, so frame 1 already gives 5 + 3 sin(0.1) = 5.3.
    // The 63 frames cover 6.3 radians, just over a full turn, with the widest bar at frame 16 and
    // the narrowest at frame 47.
    float w = 5 + 3 * std::sin(0.1f * f);
    ASSERT_NEAR(neg->transform.localScale.x, w, 1e-3f) << "frame " << f;
    ASSERT_EQ(pos->transform.localScale, neg->transform.localScale);
    ASSERT_EQ(neg->transform.localScale.y, 0.4f);
    ASSERT_EQ(neg->transform.localScale.z, 0.1f);
    lo = std::min(lo, w);
    hi = std::max(hi, w);
  }
  EXPECT_NEAR(lo, 2, 0.01f);
  EXPECT_NEAR(hi, 8, 0.01f);
  // Each bar grows about its own centre: at width 8 the inner edges meet at x = 0, and at width 2
  // they are 6 apart.
  EXPECT_EQ(neg->transform.position().x, -4) << "the bars never move";
  EXPECT_EQ(pos->transform.position().x, 4);
}

}  // namespace
