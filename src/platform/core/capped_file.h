// An append-only text file kept under a size: past the cap it moves to "<path>.1" (replacing
// the older one) and starts afresh, so a long session keeps its newest lines and at most two files.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class CappedFile {
 public:
  CappedFile() = default;
  CappedFile(const CappedFile&) = delete;
  CappedFile& operator=(const CappedFile&) = delete;
  ~CappedFile() { close(); }

  // Opens `path`, keeping what it holds (append) or from empty; false when it cannot be opened.
  bool open(const std::string& path, size_t capBytes, bool append);
  bool isOpen() const { return file_ != nullptr; }
  // Writes `line` and a newline, rotating first when the line would take the file past the cap.
  void writeLine(std::string_view line);
  void flush();
  void close();

 private:
  void rotate();
  std::FILE* file_ = nullptr;
  std::string path_;
  size_t cap_ = 0;
  size_t size_ = 0;
};

}  // namespace platform
