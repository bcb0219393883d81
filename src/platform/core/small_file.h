// The game's small files (progress, settings, service state): read with checks so that an odd
// file in their place (a folder, a pipe, a huge file, a symlink loop) is refused instead of
// hanging or throwing, and replaced so that a crash or a planted link never costs the old file.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {

// No file the game reads is anywhere near this; a larger one is not ours.
inline constexpr size_t kSmallFileLimit = 64 * 1024;

struct SmallFile {
  enum class Status { Read, Missing, Refused };
  Status status = Status::Missing;
  std::string bytes;   // the whole file when Read
  std::string reason;  // why it was refused, e.g. "it is a folder, not a file"
};

// Reads `path` if it is a regular file of at most `limit` bytes. Never blocks on a pipe or a
// device and never throws; symlinks to regular files are followed.
SmallFile readSmallFile(const std::string& path, size_t limit = kSmallFileLimit);

// Opens `path` for writing (appending, or from empty), creating it if needed, only when it is a
// regular file: a pipe or a device in its place is refused at once instead of blocking the start.
// Null, with `why` set, when refused or when it cannot be opened.
std::FILE* openForWriting(const std::string& path, bool append, std::string& why);

// Replaces `path` with `bytes`: an exclusively created temporary beside it (never through a
// link planted there), written, flushed to disk, renamed over `path`, then the folder flushed.
// On failure `path` is untouched, no temporary is left and `why` says what went wrong.
bool replaceFileDurably(const std::string& path, const std::string& bytes, std::string& why);

// Renames whatever sits at `path` (any kind of file, a link itself rather than its target) to
// "<path>.<tag>-<UTC time>", never over an existing file. When `knownBytes` is given and an
// earlier "<path>.<tag>-*" already holds exactly those bytes, `path` is removed instead, so
// the same damage met on every start keeps one copy. On success `kept` names the file that
// now holds the bytes; on failure `path` is untouched and `why` says what went wrong.
bool moveAside(const std::string& path, const std::string& tag, const std::string* knownBytes, std::string& kept,
               std::string& why);

}  // namespace platform
