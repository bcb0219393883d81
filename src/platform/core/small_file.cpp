#include "platform/core/small_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

std::string errnoText(int e) { return std::strerror(e); }

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  return "it is not a regular file";
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A name no other save, run or planted file uses: process id plus a per-process count, with
// O_EXCL refusing anything already there.
int createTemporary(const std::string& path, std::string& tmp) {
  static unsigned counter = 0;
  char suffix[48];
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u", static_cast<long>(::getpid()), ++counter);
    tmp.assign(path);
    tmp += suffix;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  // Not strftime: the web build would ship a JavaScript strftime (every field, every locale
  // name) for these six numbers.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// An earlier set-aside copy of `path` (named "<base>.<tag>-...") holding exactly `bytes`.
std::string earlierCopy(const std::string& path, const std::string& tag, const std::string& bytes) {
  const std::string folder = folderOf(path);
  const size_t slash = path.rfind('/');
  const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + "." + tag + "-";
  DIR* d = ::opendir(folder.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string candidate = folder + '/';
    candidate += name;
    SmallFile f = readSmallFile(candidate, bytes.size());
    if (f.status == SmallFile::Status::Read && f.bytes == bytes) {
      found = candidate;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

SmallFile readSmallFile(const std::string& path, size_t limit) {
  SmallFile out;
  // Non-blocking, so a pipe with no writer cannot stall the start; the mode check below then
  // refuses it. Regular files ignore the flag.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return out;
    out.status = SmallFile::Status::Refused;
    out.reason = errno == ELOOP ? "it is a loop of symbolic links" : errnoText(errno);
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.status = SmallFile::Status::Refused;
    out.reason = errnoText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    out.status = SmallFile::Status::Refused;
    out.reason = kindOf(st.st_mode);
  } else if (static_cast<unsigned long long>(st.st_size) > limit) {
    out.status = SmallFile::Status::Refused;
    out.reason = "it is larger than " + std::to_string(limit) + " bytes";
  } else {
    // Read one byte past the limit so a file that grows while we read is still refused.
    std::string bytes(limit + 1, '\0');
    size_t got = 0;
    bool failed = false;
    while (got < bytes.size()) {
      ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) { failed = true; break; }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    if (failed) {
      out.status = SmallFile::Status::Refused;
      out.reason = errnoText(errno);
    } else if (got > limit) {
      out.status = SmallFile::Status::Refused;
      out.reason = "it is larger than " + std::to_string(limit) + " bytes";
    } else {
      bytes.resize(got);
      out.status = SmallFile::Status::Read;
      out.bytes = std::move(bytes);
    }
  }
  ::close(fd);
  return out;
}

std::FILE* openForWriting(const std::string& path, bool append, std::string& why) {
  const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : O_TRUNC);
  int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    why = errno == ENXIO ? "it is a pipe, not a file" : errnoText(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISREG(st.st_mode) ? errnoText(errno) : kindOf(st.st_mode);
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, append ? "a" : "w");
  if (!f) {
    why = errnoText(errno);
    ::close(fd);
  }
  return f;
}

bool replaceFileDurably(const std::string& path, const std::string& bytes, std::string& why) {
  // The names are made in this thread's own buffers, kept: a save repeated during play (the
  // play time) then costs the disk its writes and flushes, and the heap nothing.
  thread_local std::string tmp, folder;
  int fd = createTemporary(path, tmp);
  if (fd < 0) {
    why = "cannot create " + tmp + ": " + errnoText(errno);
    return false;
  }
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
    why = "cannot rename " + tmp + " to " + path + ": " + errnoText(err);
  } else if (!ok) {
    why = "cannot write " + tmp + ": " + errnoText(err);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename is only durable once the folder's entry is on disk too. Folders that cannot be
  // flushed (some virtual file systems) do not make the save a failure.
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) folder.assign(".");
  else if (slash == 0) folder.assign("/");
  else folder.assign(path, 0, slash);
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    if (::fsync(dir) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS) {
      why = "cannot flush the folder of " + path + ": " + errnoText(errno);
      ok = false;
    }
    ::close(dir);
  }
  return ok;
}

bool moveAside(const std::string& path, const std::string& tag, const std::string* knownBytes, std::string& kept,
               std::string& why) {
  if (knownBytes) {
    std::string earlier = earlierCopy(path, tag, *knownBytes);
    if (!earlier.empty()) {
      if (::unlink(path.c_str()) != 0) {
        why = "cannot remove " + path + ": " + errnoText(errno);
        return false;
      }
      kept = earlier;
      return true;
    }
  }
  const std::string stem = path + "." + tag + "-" + utcStamp();
  std::string target = stem;
  for (int n = 2; exists(target); ++n) {
    if (n > 1000) {
      why = "no free name beside " + path;
      return false;
    }
    target = stem + "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    why = "cannot rename " + path + " to " + target + ": " + errnoText(errno);
    return false;
  }
  kept = target;
  return true;
}

}  // namespace platform
