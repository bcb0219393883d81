// Fixtures shared by the service tests: a scratch directory, and capture of events and log lines.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/scratch_dir.h"
#include "platform/core/event_sink.h"
#include "platform/core/log.h"

namespace services_test {

// This program's scratch folders.
class TempDir : public ::ScratchDir {
 public:
  TempDir() : ::ScratchDir("services") {}
  std::string path() const { return str(); }
  std::string file(const std::string& name) const { return *this / name; }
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
