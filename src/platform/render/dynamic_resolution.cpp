#include "platform/render/dynamic_resolution.h"

#include <algorithm>

namespace platform {

namespace {

constexpr double kSameRatio = 1e-6;

// The value that `share` of the first `n` values are at or below. Takes a copy: nth_element
// reorders it.
template <std::size_t N>
double quantile(std::array<double, N> values, std::size_t n, double share) {
  auto at = values.begin() + static_cast<std::ptrdiff_t>(double(n) * share);
  std::nth_element(values.begin(), at, values.begin() + static_cast<std::ptrdiff_t>(n));
  return *at;
}

}  // namespace

DynamicResolution::DynamicResolution(double deviceRatio, double startRatio, double frameMs)
    : frameMs_(frameMs) {
  // The screen's own ratio comes first even between steps (a 1.75 phone draws at 1.75 when it can).
  const double top = std::clamp(deviceRatio, 0.25, kSteps.front());
  levels_[levelCount_++] = top;
  for (double step : kSteps)
    if (step < top - kSameRatio) levels_[levelCount_++] = step;
  while (current_ + 1 < levelCount_ && levels_[current_] > startRatio + kSameRatio) ++current_;
}

bool DynamicResolution::played(double nowMs, double intervalMs, double busyMs) {
  if (judgeFrom_ < 0) judgeFrom_ = nowMs + kStartSettleMs;
  if (nowMs < judgeFrom_) return false;
  if (windowStart_ < 0) {
    // This frame's interval reaches back into the settling time: the window starts after it.
    windowStart_ = nowMs;
    return false;
  }
  intervals_[samples_] = intervalMs;
  busy_[samples_] = busyMs;
  ++samples_;
  const bool spanned = nowMs - windowStart_ >= kWindowMs && samples_ >= std::size_t{kMinFrames};
  if (!spanned && samples_ < kMaxSamples) return false;
  return judge(nowMs);
}

bool DynamicResolution::judge(double nowMs) {
  // Not the mean: a few long frames (a level loading, a collection) are no sign of too many
  // pixels; but one frame in three late is no steady rate, though the median is on time.
  const double interval = quantile(intervals_, samples_, kOnTimeShare);
  const double busy = quantile(busy_, samples_, 0.5);
  const double began = windowStart_;
  clearWindow();
  windowStart_ = nowMs;

  if (interval > frameMs_ * kSlowFactor) {
    heldSince_ = -1;
    if (current_ + 1 >= levelCount_) return false;  // the floor: the UI must stay readable
    const int fails = ++failures_[current_];
    barredUntil_[current_] = nowMs + std::min(kRetryMs * double(1 << std::min(fails - 1, 16)), kMaxRetryMs);
    // A step up that does not hold goes back to the step that did; a cost from before any such
    // trial says how many pixels are too many.
    std::size_t target = current_ + 1;
    while (!trying_ && target + 1 < levelCount_ && predictedMs(target, busy) > frameMs_) ++target;
    return moveTo(target, nowMs);
  }

  trying_ = false;
  if (heldSince_ < 0) heldSince_ = began;
  if (current_ == 0 || nowMs - heldSince_ < kHoldBeforeRaiseMs) return false;
  const std::size_t up = current_ - 1;
  if (nowMs < barredUntil_[up] || predictedMs(up, busy) > frameMs_) return false;
  moveTo(up, nowMs);
  trying_ = true;
  return true;
}

bool DynamicResolution::moveTo(std::size_t level, double nowMs) {
  current_ = level;
  trying_ = false;
  judgeFrom_ = nowMs + kSettleMs;
  clearWindow();
  windowStart_ = -1;
  heldSince_ = -1;
  return true;
}

void DynamicResolution::restart(double nowMs) {
  clearWindow();
  windowStart_ = -1;
  heldSince_ = -1;
  judgeFrom_ = std::max(judgeFrom_, nowMs);
}

void DynamicResolution::clearWindow() { samples_ = 0; }

double DynamicResolution::predictedMs(std::size_t level, double busyMs) const {
  const double scale = levels_[level] / ratio();
  return busyMs * scale * scale;
}

}  // namespace platform
