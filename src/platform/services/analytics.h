// The analytics service the game reports level progression to, and the local file-backed one.
#pragma once
#include <cstddef>
#include <string>

#include "platform/core/capped_file.h"

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void initialize() = 0;
  // Fire and forget; `progression` is the level number as decimal text.
  virtual void progressionEvent(ProgressionStatus status, const std::string& progression) = 0;
};

// Appends one JSON object per line to a file, e.g. {"ev":"progress","status":"start","level":7},
// and sends the same fields to the event stream. A file that cannot be opened costs one log
// line; the game goes on and the event stream still gets every event. Past `capBytes` the file
// moves to "<path>.1" and starts afresh, so years of play never fill the data folder.
class FileAnalytics : public Analytics {
 public:
  static constexpr size_t kDefaultCap = 1u << 20;
  explicit FileAnalytics(std::string path, size_t capBytes = kDefaultCap);
  FileAnalytics(const FileAnalytics&) = delete;
  FileAnalytics& operator=(const FileAnalytics&) = delete;

  void initialize() override;
  void progressionEvent(ProgressionStatus status, const std::string& progression) override;

  // The fields of one event, without braces.
  static std::string fields(ProgressionStatus status, const std::string& progression);

 private:
  bool open();

  std::string path_;
  size_t cap_;
  CappedFile file_;
  bool failed_ = false;
};

}  // namespace platform
