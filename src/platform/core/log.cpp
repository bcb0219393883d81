#include "platform/core/log.h"

#include <algorithm>

namespace platform {

void Log::line(const std::string& text) {
  std::lock_guard<std::mutex> lock(mu_);
  if (stderr_) std::fprintf(stderr, "%s\n", text.c_str());
  if (file_) { std::fprintf(file_, "%s\n", text.c_str()); std::fflush(file_); }
  if (capture_) lines_.push_back(text);
}

bool Log::toFile(const std::string& path, bool append) {
  std::lock_guard<std::mutex> lock(mu_);
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), append ? "a" : "w");
  return file_ != nullptr;
}

void Log::capture(bool on) {
  std::lock_guard<std::mutex> lock(mu_);
  capture_ = on;
}

std::vector<std::string> Log::captured() const {
  std::lock_guard<std::mutex> lock(mu_);
  return lines_;
}

bool Log::contains(const std::string& text) const {
  std::lock_guard<std::mutex> lock(mu_);
  return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

void Log::clearCaptured() {
  std::lock_guard<std::mutex> lock(mu_);
  lines_.clear();
}

Log::~Log() {
  if (file_) std::fclose(file_);
}

Log& log() {
  static Log instance;
  return instance;
}

}  // namespace platform
