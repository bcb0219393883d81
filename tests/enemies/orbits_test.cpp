// Orbits around the target: the ring follows a moving target at radius 3.5, the steady turn,
// the sine swings' reach and period, and the angle and phase kept between targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "enemies/orbits.h"
#include "hazard_fixture.h"

using namespace hazard_test;

namespace {

struct RingCase {
  const char* name;
  Maker ring;
  std::vector<Vec3> places;  // the spheres' local positions after activation
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class Orbits : public HazardScene {
 protected:
  GameObject* root = nullptr;
  std::vector<GameObject*> spheres;

  void build(Maker ring, size_t n) {
    load([&](Scene& s) {
      root = ring(*this, s);
      for (size_t i = 0; i < n; ++i) spheres.push_back(piece(s, "sphere", root, {1.2f, 1.2f, 1.2f}, {9, 9, 0}));
    });
  }
  // Angle of sphere 1 around the ring's centre, unwrapped frame by frame.
  std::function<float()> sphereAngle() {
    auto last = std::make_shared<float>(bearing());
    auto total = std::make_shared<float>(0.0f);
    return [this, last, total] {
      float now = bearing();
      float d = now - *last;
      while (d > 180) d -= 360;
      while (d < -180) d += 360;
      *total += d;
      *last = now;
      return *total;
    };
  }
  float bearing() const {
    Vec3 r = spheres[0]->transform.position() - root->transform.position();
    return std::atan2(r.y, r.x) * platform::kRad2Deg;
  }
};

class RingFollows : public Orbits, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingFollows, PlacesItsSpheresAndStaysCentredOnAMovingTarget) {
  const RingCase& c = GetParam();
  build(c.ring, c.places.size());
  target->transform.setPosition({1, -4, 0});
  root->SetActive(true);
  EXPECT_EQ(root->transform.position(), Vec3(1, -4, 0));
  for (size_t i = 0; i < spheres.size(); ++i) EXPECT_EQ(spheres[i]->transform.localPosition, c.places[i]);
  // The target slides and jumps; each frame the ring is back on it with the same radius.
  for (int f = 0; f < 200; ++f) {
    Vec3 t = target->transform.position() + Vec3(0.1f, f % 40 == 0 ? 1.5f : 0, 0);
    target->transform.setPosition(t);
    frames(1);
    ASSERT_EQ(root->transform.position(), t) << "frame " << f;
    for (GameObject* s : spheres)
      ASSERT_NEAR(Vec3::distance(s->transform.position(), t), 3.5f, 1e-3f) << "frame " << f;
  }
}

constexpr float R = 3.5f;
INSTANTIATE_TEST_SUITE_P(
    Cases, RingFollows,
    ::testing::Values(RingCase{"enemy7", make<enemy7_script>, {{R, 0, 0}}},
                      RingCase{"enemy8", make<enemy8_script>, {{R, 0, 0}, {-R, 0, 0}}},
                      RingCase{"enemy9", make<enemy9_script>, {{0, R, 0}, {3.031f, -1.75f, 0}, {-3.031f, -1.75f, 0}}},
                      RingCase{"enemy10", make<enemy10_script>, {{R, 0, 0}, {0, R, 0}, {-R, 0, 0}, {0, -R, 0}}},
                      RingCase{"enemy20", make<enemy20_script>, {{R, 0, 0}, {0, R, 0}, {-R, 0, 0}, {0, -R, 0}}},
                      RingCase{"enemy12", make<enemy12_script>, {{R, 0, 0}, {0, R, 0}, {-R, 0, 0}, {0, -R, 0}}},
                      RingCase{"enemy13", make<enemy13_script>, {{R, 0, 0}}},
                      RingCase{"enemy14", make<enemy14_script>, {{0, R, 0}, {0, -R, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SteadyCase {
  const char* name;
  Maker ring;
  size_t spheres;
  int repeatFrames;  // 360 / n: the ring looks the same again
};

void PrintTo(const SteadyCase& c, std::ostream* os) { *os << c.name; }

class SteadyOrbit : public Orbits, public ::testing::WithParamInterface<SteadyCase> {};

TEST_P(SteadyOrbit, TurnsOneDegreeAFrameCounterClockwise) {
  const SteadyCase& c = GetParam();
  build(c.ring, c.spheres);
  root->SetActive(true);
  auto angle = sphereAngle();
  auto positions = [&] {
    std::vector<Vec3> p;
    for (GameObject* s : spheres) p.push_back(s->transform.position());
    return p;
  };
  std::vector<Vec3> start = positions();
  for (int f = 1; f <= 360; ++f) {
    frames(1);
    ASSERT_NEAR(angle(), float(f), 0.01f) << "frame " << f;
    if (f == c.repeatFrames) {
      // Every sphere now stands where another stood: the same picture.
      for (const Vec3& p : positions()) {
        float best = 1e9f;
        for (const Vec3& q : start) best = std::min(best, Vec3::distance(p, q));
        EXPECT_LT(best, 1e-3f);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SteadyOrbit,
                         ::testing::Values(SteadyCase{"enemy7", make<enemy7_script>, 1, 360}, SteadyCase{"enemy8", make<enemy8_script>, 2, 180},
                                           SteadyCase{"enemy9", make<enemy9_script>, 3, 120}, SteadyCase{"enemy10", make<enemy10_script>, 4, 90},
                                           SteadyCase{"enemy20", make<enemy20_script>, 4, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwingCase {
  const char* name;
  Maker ring;
  size_t spheres;
  float reach;   // k / sin(delta / 2), degrees
  float period;  // 2 pi / delta, frames
};

void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.name; }

class SwingingOrbit : public Orbits, public ::testing::WithParamInterface<SwingCase> {};

// The angle rises counter-clockwise to its reach half way through the period and comes back.
TEST_P(SwingingOrbit, SwingsThroughItsReachOncePerPeriod) {
  const SwingCase& c = GetParam();
  build(c.ring, c.spheres);
  root->SetActive(true);
  auto angle = sphereAngle();
  float peak = 0;
  int peakFrame = 0;
  const int period = int(std::lround(c.period));
  float a = 0;
  for (int f = 1; f <= period; ++f) {
    frames(1);
    a = angle();
    ASSERT_GE(a, -0.05f) << "never clockwise of the start, frame " << f;
    if (a > peak) { peak = a; peakFrame = f; }
  }
  EXPECT_NEAR(peak, c.reach, 0.2f);
  EXPECT_NEAR(peakFrame, c.period / 2, 1.5f);
  EXPECT_NEAR(a, 0, c.reach * 0.002f) << "back at the start after a period";
}

INSTANTIATE_TEST_SUITE_P(Cases, SwingingOrbit,
                         ::testing::Values(SwingCase{"enemy12", make<enemy12_script>, 4, 1000.0f, 628.32f},
                                           SwingCase{"enemy13", make<enemy13_script>, 1, 178.6f, 149.6f},
                                           SwingCase{"enemy14", make<enemy14_script>, 2, 178.6f, 149.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Activation puts the spheres back on their marks in the ring's frame, so the ring's angle and
// the phase carry on from where the last target left them.
TEST_F(Orbits, AngleAndPhaseSurviveANewTarget) {
  build(make<enemy13_script>, 1);
  root->SetActive(true);
  auto angle = sphereAngle();
  for (int f = 0; f < 40; ++f) { frames(1); angle(); }
  float before = zAngle(root);
  float dirBefore = bearing();
  root->SetActive(false);
  target->transform.setPosition({2, -5, 0});
  frames(20);
  EXPECT_EQ(zAngle(root), before) << "nothing turns while inactive";
  root->SetActive(true);
  EXPECT_NEAR(bearing(), dirBefore, 1e-3f);
  // The swing that began 40 active frames ago ends on time: 150 active frames in all.
  float a = 0;
  for (int f = 40; f < 150; ++f) { frames(1); a = angle(); }
  EXPECT_NEAR(a, 0, 0.36f);
}

}  // namespace
