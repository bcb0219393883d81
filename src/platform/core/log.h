// The log: plain text lines to stderr, a file, or a capture buffer that tests read.
#pragma once
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Log {
 public:
  // Writes one line. Safe from any thread, though the game only logs from the main loop.
  void line(const std::string& text);
  void toStderr(bool on) { stderr_ = on; }
  // Lines also go to `path`, appended or from an empty file; false when it cannot be opened.
  bool toFile(const std::string& path, bool append = true);
  void capture(bool on);                 // keep lines in memory for tests
  std::vector<std::string> captured() const;
  bool contains(const std::string& text) const;  // any captured line equal to text
  void clearCaptured();
  ~Log();

 private:
  mutable std::mutex mu_;
  bool stderr_ = false;
  bool capture_ = false;
  std::FILE* file_ = nullptr;
  std::vector<std::string> lines_;
};

// The process's log, used by code that has no scene at hand (progress store, services).
Log& log();

}  // namespace platform
