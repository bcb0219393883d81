// An append-only text file kept under a size: past the cap it moves to "<path>.1" (replacing
// the older one) and starts afresh, so a long session keeps its newest lines and at most two files.
// Lines wait in a buffer of the file's own until flush(), so a fatal signal's handler can still
// hand them to the system (flushForCrash).
#pragma once
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class CappedFile {
 public:
  static constexpr size_t kBufferBytes = 16 * 1024;

  CappedFile() = default;
  CappedFile(const CappedFile&) = delete;
  CappedFile& operator=(const CappedFile&) = delete;
  ~CappedFile() { close(); }

  // Opens `path`, keeping what it holds (append) or from empty; false when it cannot be opened.
  bool open(const std::string& path, size_t capBytes, bool append);
  bool isOpen() const { return file_ != nullptr; }
  // Buffers `line` and a newline, rotating first when the line would take the file past the cap.
  void writeLine(std::string_view line);
  // Hands the buffered lines to the system.
  void flush();
  bool hasPending() const { return pending_ > 0; }
  // For a fatal signal's handler: one write of the buffered lines, no lock, no allocation.
  void flushForCrash() const noexcept;
  void close();

 private:
  void rotate();
  std::FILE* file_ = nullptr;
  int fd_ = -1;
  std::string path_;
  size_t cap_ = 0;
  size_t size_ = 0;  // what the file holds, the buffered lines included
  std::array<char, kBufferBytes> buffer_{};
  size_t pending_ = 0;
};

}  // namespace platform
