/*
 * Vibrations and URLs are recorded, then passed to a hook if one is set; captures queue until
 * taken; time comes from the system clock or from a virtual counter.
 */
#include "platform/device/device.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace platform {

void Device::setScreen(int w, int h) {
  screenWidth = w > 0 ? w : 1;
  screenHeight = h > 0 ? h : 1;
}

void Device::Vibrate() {
  ++vibrations_;
  if (vibrateHook) vibrateHook();
}

std::vector<std::string> Device::takeCaptureRequests() {
  std::vector<std::string> out;
  // The swap empties the queue, so a request is handed out once.
  out.swap(captures_);
  return out;
}

void Device::OpenURL(const std::string& url) {
  urls_.push_back(url);
  if (openUrlHook) openUrlHook(url);
}

double Device::wallClock() const {
  if (virtual_) return virtualNow_;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Device::useVirtualClock(double start) {
  virtual_ = true;
  virtualNow_ = start;
}

std::string Device::defaultDataDir() {
  // A variable set to empty text counts as unset.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/splodge-pop";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/splodge-pop";
  return "./data";
}

bool Device::ensureDir(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // create_directories also returns false for a folder that already exists, so the result is
  // judged by whether the folder is there.
  return std::filesystem::is_directory(path, ec);
}

}  // namespace platform
