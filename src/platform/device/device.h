// The device the game runs on: screen size and safe area, vibration, screen capture, URLs,
// the application's data directory and the local wall clock (virtual in headless runs).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class Device {
 public:
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::string dataDir = ".";

  // Sets the screen size in pixels; the safe area follows unless one was set explicitly.
  void setScreen(int w, int h);
  Rect safeArea() const { return customSafeArea_ ? safeArea_ : Rect{0, 0, float(screenWidth), float(screenHeight)}; }
  void setSafeArea(Rect r) { safeArea_ = r; customSafeArea_ = true; }
  void clearSafeArea() { customSafeArea_ = false; }

  // Vibration: counted, and passed to the front end's hook when one is set.
  void Vibrate();
  int vibrations() const { return vibrations_; }
  std::function<void()> vibrateHook;

  // Screen capture: the front end writes `path` as a PNG after the current frame is drawn.
  void CaptureScreenshot(const std::string& path) { captures_.push_back(path); }
  std::vector<std::string> takeCaptureRequests();
  const std::vector<std::string>& pendingCaptures() const { return captures_; }

  // Hands a URL to the system (recorded; the front end's hook opens it).
  void OpenURL(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return urls_; }
  std::function<void(const std::string&)> openUrlHook;

  // The local wall clock in seconds since the epoch. Virtual clocks move only with advance(),
  // so wall-clock rules (ad pacing) are testable and headless runs repeat exactly.
  double wallClock() const;
  void useVirtualClock(double startEpochSeconds);
  void useRealClock() { virtual_ = false; }
  bool virtualClock() const { return virtual_; }
  void advance(double seconds) { if (virtual_) virtualNow_ += seconds; }

  // $XDG_DATA_HOME/splodge-pop, else ~/.local/share/splodge-pop, else ./data.
  static std::string defaultDataDir();
  // Creates the directory and its parents; false if that fails.
  static bool ensureDir(const std::string& path);

 private:
  Rect safeArea_{};
  bool customSafeArea_ = false;
  int vibrations_ = 0;
  std::vector<std::string> captures_;
  std::vector<std::string> urls_;
  bool virtual_ = true;
  double virtualNow_ = 1.8e9;
};

}  // namespace platform
