#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

bool parseLogLevel(const std::string& text, LogLevel& out) {
  static const std::pair<const char*, LogLevel> kNames[] = {
      {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}};
  for (const auto& [name, level] : kNames)
    if (text == name) {
      out = level;
      return true;
    }
  return false;
}

void Log::write(LogLevel level, const std::string& text) {
  ErrorHook hook;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (capture_) lines_.push_back(text);
    if (level == LogLevel::Error) hook = errorHook_;
    if (level >= least_) {
      if (sink_) {
        sink_(level, text);
      } else {
        if (stderr_) std::fprintf(stderr, "%s\n", text.c_str());
        file_.writeLine(text);
        // Info lines are many and buffered; what went wrong is on disk even if the process dies.
        if (level >= LogLevel::Warning) file_.flush();
      }
    }
  }
  if (hook) hook(text);  // outside the lock: a hook may log
}

bool Log::toFile(const std::string& path, bool append, size_t capBytes) {
  std::lock_guard<std::mutex> lock(mu_);
  return file_.open(path, capBytes, append);
}

void Log::closeFile() {
  std::lock_guard<std::mutex> lock(mu_);
  file_.close();
}

void Log::setSink(Sink sink) {
  std::lock_guard<std::mutex> lock(mu_);
  sink_ = std::move(sink);
}

void Log::setErrorHook(ErrorHook hook) {
  std::lock_guard<std::mutex> lock(mu_);
  errorHook_ = std::move(hook);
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

Log& log() {
  static Log instance;
  return instance;
}

}  // namespace platform
