// Fixtures shared by the service tests: a scratch directory, and capture of events and log lines.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/event_sink.h"
#include "platform/core/log.h"

namespace services_test {

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/splodge-services-XXXXXX";
    const char* p = mkdtemp(tmpl);
    path_ = p ? p : "/tmp";
  }
  ~TempDir() {
    std::error_code ec;
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Records every emitted event while alive; the stream has no listener afterwards.
class EventCapture {
 public:
  EventCapture() {
    platform::events().setListener([this](const std::string& f) { fields.push_back(f); });
  }
  ~EventCapture() { platform::events().setListener(nullptr); }
  std::vector<std::string> fields;
};

class LogCapture {
 public:
  LogCapture() {
    platform::log().clearCaptured();
    platform::log().capture(true);
  }
  ~LogCapture() {
    platform::log().capture(false);
    platform::log().clearCaptured();
  }
  std::vector<std::string> lines() const { return platform::log().captured(); }
};

}  // namespace services_test
