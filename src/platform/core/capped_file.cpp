#include "platform/core/capped_file.h"

#include <unistd.h>

#include <cstring>

#include "platform/core/small_file.h"

namespace platform {

bool CappedFile::open(const std::string& path, size_t capBytes, bool append) {
  close();
  path_ = path;
  cap_ = capBytes;
  std::string why;  // a pipe or a folder in the file's place is refused, never waited on
  file_ = openForWriting(path, append, why);
  if (!file_) return false;
  std::setvbuf(file_, nullptr, _IONBF, 0);  // the buffer is ours, where a crash can reach it
  fd_ = ::fileno(file_);
  long at = std::ftell(file_);  // "a" positions at the end on the first write; ask the size now
  if (append && std::fseek(file_, 0, SEEK_END) == 0) at = std::ftell(file_);
  size_ = at > 0 ? static_cast<size_t>(at) : 0;
  return true;
}

void CappedFile::writeLine(std::string_view line) {
  if (!file_) return;
  if (size_ > 0 && size_ + line.size() + 1 > cap_) rotate();
  if (!file_) return;
  if (pending_ + line.size() + 1 > buffer_.size()) flush();
  if (line.size() + 1 > buffer_.size()) {  // too long to buffer: straight through
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
  } else {
    std::memcpy(buffer_.data() + pending_, line.data(), line.size());
    buffer_[pending_ + line.size()] = '\n';
    pending_ += line.size() + 1;
  }
  size_ += line.size() + 1;
}

void CappedFile::rotate() {
  flush();
  std::fclose(file_);
  file_ = nullptr;
  fd_ = -1;
  const std::string older = path_ + ".1";
  std::remove(older.c_str());
  std::rename(path_.c_str(), older.c_str());
  std::string why;
  file_ = openForWriting(path_, false, why);
  if (file_) {
    std::setvbuf(file_, nullptr, _IONBF, 0);
    fd_ = ::fileno(file_);
  }
  size_ = 0;
}

void CappedFile::flush() {
  if (file_ && pending_ > 0) std::fwrite(buffer_.data(), 1, pending_, file_);
  pending_ = 0;
}

void CappedFile::flushForCrash() const noexcept {
  if (fd_ < 0 || pending_ == 0) return;
  [[maybe_unused]] ssize_t n = ::write(fd_, buffer_.data(), pending_);
}

void CappedFile::close() {
  flush();
  if (file_) std::fclose(file_);
  file_ = nullptr;
  fd_ = -1;
  size_ = 0;
}

}  // namespace platform
