#include "platform/core/capped_file.h"

#include "platform/core/small_file.h"

namespace platform {

bool CappedFile::open(const std::string& path, size_t capBytes, bool append) {
  close();
  path_ = path;
  cap_ = capBytes;
  std::string why;  // a pipe or a folder in the file's place is refused, never waited on
  file_ = openForWriting(path, append, why);
  if (!file_) return false;
  long at = std::ftell(file_);  // "a" positions at the end on the first write; ask the size now
  if (append && std::fseek(file_, 0, SEEK_END) == 0) at = std::ftell(file_);
  size_ = at > 0 ? static_cast<size_t>(at) : 0;
  return true;
}

void CappedFile::writeLine(std::string_view line) {
  if (!file_) return;
  if (size_ > 0 && size_ + line.size() + 1 > cap_) rotate();
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  size_ += line.size() + 1;
}

void CappedFile::rotate() {
  std::fclose(file_);
  const std::string older = path_ + ".1";
  std::remove(older.c_str());
  std::rename(path_.c_str(), older.c_str());
  std::string why;
  file_ = openForWriting(path_, false, why);
  size_ = 0;
}

void CappedFile::flush() {
  if (file_) std::fflush(file_);
}

void CappedFile::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  size_ = 0;
}

}  // namespace platform
