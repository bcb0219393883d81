/*
 * Wraps the core small-file routines so that a failure becomes one log warning and a plain result:
 * false for a write, an empty optional for a read.
 */
#include "platform/services/replace_file.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/core/small_file.h"

namespace platform {

bool replaceFile(const std::string& path, const std::string& contents) {
  std::string why;
  if (replaceFileDurably(path, contents, why)) return true;
  log().warning("Cannot save " + path + ": " + why);
  return false;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  SmallFile f = readSmallFile(path);
  if (f.status == SmallFile::Status::Refused) log().warning("Not reading " + path + ": " + f.reason);
  // Any status other than Read and Refused ends here without a log line; the caller gets the same
  // nullopt either way.
  if (f.status != SmallFile::Status::Read) return std::nullopt;
  return std::move(f.bytes);
}

std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace platform
