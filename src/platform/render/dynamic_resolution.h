// How many canvas pixels the game draws per CSS pixel of the page. Where the renderer cannot fill
// the screen's pixels at the game's frame rate (a software rasteriser, a weak phone GPU), a frame's
// cost follows its pixel count: the backing store steps down until the game holds its rate and
// back up when the frames leave room, while the canvas keeps its size on the page.
//
// What the loop can see is when animation frames arrive: a played frame's interval (the frame
// time the player sees) and how long a drawn frame held the loop up (until the next animation
// frame: the browser sends none while it is still drawing). The rule:
//  - too slow: more than a quarter of a window's intervals are over kSlowFactor frame periods;
//    the step drops to the highest one whose pixels, at the window's median hold-up per pixel,
//    fit one period (at least one step), or back to the step it came from if it was just tried;
//  - room: the rate held for kHoldBeforeRaiseMs and the next step up is predicted to fit; one
//    step up;
//  - no thrash: a step the game had to leave is barred for kRetryMs, doubled each time it fails;
//    frames are judged only kSettleMs after a change (new buffers make the first ones slow) and
//    kStartSettleMs after the first.
#pragma once
#include <array>
#include <cstddef>

namespace platform {

class DynamicResolution {
 public:
  // Canvas pixels per CSS pixel, best first. The last keeps the smallest UI text readable: on a
  // 412-pixel-wide phone the game is then drawn 309 pixels wide.
  static constexpr std::array<double, 5> kSteps{2.0, 1.5, 1.25, 1.0, 0.75};
  static constexpr double kSettleMs = 500;
  // The first frames compile programs and make the music: no sign of what play costs.
  static constexpr double kStartSettleMs = 1500;
  // A window spans at least this long and this many played frames.
  static constexpr double kWindowMs = 1000;
  static constexpr int kMinFrames = 4;
  static constexpr double kSlowFactor = 1.15;  // ~26 fps at 30
  static constexpr double kOnTimeShare = 0.75;  // of a window's frames, for a steady rate
  static constexpr double kHoldBeforeRaiseMs = 3000;
  static constexpr double kRetryMs = 8000, kMaxRetryMs = 120000;

  // `deviceRatio`: the screen's own pixels per CSS pixel, as far as the page draws them (the top
  // step; never above it). `startRatio`: the first step is the highest at or below it.
  // `frameMs`: the game's frame period.
  DynamicResolution(double deviceRatio, double startRatio, double frameMs);

  double ratio() const { return levels_[current_]; }
  // One played frame at `nowMs`; true when ratio() changed (the canvas should follow it).
  bool played(double nowMs, double intervalMs, double busyMs);
  // After a pause: frame times from before it say nothing about now.
  void restart(double nowMs);

 private:
  static constexpr std::size_t kMaxLevels = kSteps.size() + 1;
  static constexpr std::size_t kMaxSamples = 128;

  bool judge(double nowMs);
  bool moveTo(std::size_t level, double nowMs);
  void clearWindow();
  // The frame time predicted at `level` from the window's hold-up at the current one.
  double predictedMs(std::size_t level, double busyMs) const;

  std::array<double, kMaxLevels> levels_{};
  std::size_t levelCount_ = 0, current_ = 0;
  double frameMs_;
  std::array<double, kMaxLevels> barredUntil_{};
  std::array<int, kMaxLevels> failures_{};
  bool trying_ = false;  // stepped up, and the new step has not held a window yet

  double judgeFrom_ = -1, windowStart_ = -1, heldSince_ = -1;  // -1: not yet
  std::array<double, kMaxSamples> intervals_{}, busy_{};
  std::size_t samples_ = 0;
};

}  // namespace platform
