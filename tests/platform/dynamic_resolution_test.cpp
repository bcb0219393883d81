// The page's dynamic resolution against simulated devices: a frame costs what its pixels cost on
// the device, the browser's animation frames come at a 60 Hz display's vsyncs, and the game plays
// every other one when it keeps up.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/render/dynamic_resolution.h"

using platform::DynamicResolution;

namespace {

constexpr double kVsync = 1000.0 / 60, kPeriod = 1000.0 / 30;

struct Change {
  double atMs;
  double ratio;
};

// Plays `seconds` of frames on a device whose drawn frame at `ratio` takes costMs(ratio): the next
// animation frame comes at the first vsync after the drawing is done.
struct SimulatedDevice {
  std::function<double(double)> costMs;
  std::vector<Change> changes;

  double run(DynamicResolution& dr, double seconds, double fromMs = 0) {
    double now = fromMs, end = fromMs + seconds * 1000;
    while (now < end) {
      const double busy = std::max(1.0, std::ceil(costMs(dr.ratio()) / kVsync - 1e-9)) * kVsync;
      const double interval = std::max(busy, kPeriod);
      now += interval;
      if (dr.played(now, interval, busy)) changes.push_back({now, dr.ratio()});
    }
    return now;
  }
};

// Pixel-bound: a frame's cost grows with the square of the ratio.
std::function<double(double)> perPixel(double msAtRatioOne) {
  return [msAtRatioOne](double r) { return msAtRatioOne * r * r; };
}

}  // namespace

TEST(DynamicResolution, SettlesAtTheHighestStepThatHoldsTheRate) {
  struct Case {
    const char* what;
    double deviceRatio, startRatio, msAtRatioOne, settles;
  };
  const Case cases[] = {
      {"a fast GPU keeps the screen's own pixels", 2.625, 2, 3, 2},
      {"a phone at 1.75 draws at 1.75, not at the step below it", 1.75, 1.75, 3, 1.75},
      {"twice over budget at the top: the step whose pixels fit", 2, 2, 12, 1.5},
      {"far over budget: straight down to the step that fits, not one step a second", 2, 2, 50, 0.75},
      {"past the floor nothing helps: the UI stays readable", 2, 2, 200, 0.75},
      {"a start below what the device holds rises step by step", 2, 1, 4, 2},
      {"a screen below the floor keeps its own ratio", 0.5, 2, 500, 0.5},
  };
  for (const Case& c : cases) {
    DynamicResolution dr(c.deviceRatio, c.startRatio, kPeriod);
    SimulatedDevice device{perPixel(c.msAtRatioOne), {}};
    device.run(dr, 60);
    EXPECT_DOUBLE_EQ(dr.ratio(), c.settles) << c.what;
    // Once settled it stays: no change in the second half of the minute.
    for (const Change& ch : device.changes) EXPECT_LT(ch.atMs, 30000) << c.what << " changed to " << ch.ratio;
  }
}

TEST(DynamicResolution, StepsDownWithinSecondsAndRisesOnlyAfterTheRateHeld) {
  DynamicResolution dr(2, 2, kPeriod);
  SimulatedDevice slow{perPixel(50), {}};
  slow.run(dr, 5);
  ASSERT_EQ(slow.changes.size(), 1u);
  // the first window after the start decides
  EXPECT_LE(slow.changes[0].atMs, DynamicResolution::kStartSettleMs + DynamicResolution::kWindowMs + 500);

  // The load goes away: one step up at a time, each after the rate held for a while.
  SimulatedDevice fast{perPixel(3), {}};
  fast.run(dr, 30, slow.changes[0].atMs);
  ASSERT_FALSE(fast.changes.empty());
  double last = slow.changes[0].atMs, lastRatio = 0.75;
  for (const Change& ch : fast.changes) {
    EXPECT_GE(ch.atMs - last, DynamicResolution::kSettleMs + DynamicResolution::kHoldBeforeRaiseMs);
    EXPECT_GT(ch.ratio, lastRatio);
    last = ch.atMs;
    lastRatio = ch.ratio;
  }
  EXPECT_DOUBLE_EQ(dr.ratio(), 2);
}

TEST(DynamicResolution, AStepThatFailsIsTriedLessAndLessOften) {
  // A device whose cost jumps between two steps (the drawing no longer fits its caches): 1.25
  // looks as if it had room, but 1.5 takes three periods.
  DynamicResolution dr(2, 1.25, kPeriod);
  SimulatedDevice device{[](double r) { return r > 1.3 ? 100.0 : 12.0; }, {}};
  device.run(dr, 600);
  double lastGap = 0, lastProbe = 0, atSlowMs = 0;
  for (std::size_t i = 0; i < device.changes.size(); ++i) {
    const Change& ch = device.changes[i];
    if (ch.ratio > 1.3) {
      if (lastProbe > 0) {
        // (within a window: a trial starts at the end of the window after the wait)
        EXPECT_GE(ch.atMs - lastProbe, lastGap - DynamicResolution::kWindowMs) << "probe " << i;
        lastGap = ch.atMs - lastProbe;
      }
      lastProbe = ch.atMs;
      if (i + 1 < device.changes.size()) atSlowMs += device.changes[i + 1].atMs - ch.atMs;
    } else {
      EXPECT_DOUBLE_EQ(ch.ratio, 1.25);
    }
  }
  EXPECT_GT(lastGap, 60000);
  EXPECT_LT(atSlowMs, 600000 * 0.05) << device.changes.size() << " changes in ten minutes";
}

TEST(DynamicResolution, AFewLongFramesAreNoReasonToDropButFrequentLateOnesAre) {
  struct Case {
    const char* what;
    int every, late;  // `late` frames of each `every` take two periods
    bool drops;
  };
  const Case cases[] = {
      {"a level loading: a long frame every two seconds", 60, 1, false},
      {"a burst of shader compiles: four long frames in a row every two seconds", 60, 4, false},
      {"one frame in three late: ~22 fps, though the median frame is on time", 3, 1, true},
  };
  for (const Case& c : cases) {
    DynamicResolution dr(2, 2, kPeriod);
    double now = 0;
    bool dropped = false;
    for (int f = 0; f < 900 && !dropped; ++f) {
      const double interval = f % c.every < c.late ? 2 * kPeriod : kPeriod;
      now += interval;
      dropped = dr.played(now, interval, interval == kPeriod ? kVsync : interval);
    }
    EXPECT_EQ(dropped, c.drops) << c.what;
  }
}

TEST(DynamicResolution, FramesRightAfterTheStartAChangeOrAPauseAreNotJudged) {
  // Starting up: programs compile and the music is made while the first frames play.
  DynamicResolution starting(2, 2, kPeriod);
  double t = 0;
  for (; t < DynamicResolution::kStartSettleMs - 100; t += 150) EXPECT_FALSE(starting.played(t, 150, 150)) << t;
  for (; t < 20000; t += kPeriod) EXPECT_FALSE(starting.played(t, kPeriod, kVsync)) << t;

  DynamicResolution dr(2, 2, kPeriod);
  SimulatedDevice slow{perPixel(12), {}};
  slow.run(dr, 4);
  ASSERT_EQ(slow.changes.size(), 1u);
  // Right after the change the new buffers make a few frames slow: nothing follows from them.
  for (double now = slow.changes[0].atMs + 200; now < slow.changes[0].atMs + DynamicResolution::kSettleMs; now += 200)
    EXPECT_FALSE(dr.played(now, 200, 200));

  // Slow frames just before a pause (the tab going to the background) say nothing about the
  // frames after it.
  DynamicResolution paused(2, 2, kPeriod);
  for (double t = 200; t <= 800; t += 200) paused.played(t, 200, 200);
  paused.restart(5000);
  for (double t = 5000 + kPeriod; t < 15000; t += kPeriod) EXPECT_FALSE(paused.played(t, kPeriod, kVsync)) << t;
}
